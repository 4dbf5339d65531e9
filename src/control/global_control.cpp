/*
 * Keeps a single `KeptState` across scene loads: the first copy makes itself the singleton, and
 * later copies remove their object.
 */
#include "control/global_control.h"

#include "engine/scene/description.h"
#include "engine/scene/screen.h"

namespace korvane {

void GlobalControl::describe(Description<GlobalControl>& type) {
    type.base<KeptState>();
}

void GlobalControl::onCreate() {
    service<Screen>().keepAwake = true;

    Ref<KeptState>& instance = app().singleton<KeptState>();
    if (instance) {
        object().remove();
    } else {
        scene().keepAcrossLoads(object());
        instance = *this;
    }
    // Reached by later copies too, but acts on the surviving instance, so the singleton must be
    // set first.
    Instance(app()).social.startSocialNetwork();
}

}  // namespace korvane
