#include "battle/training_match.h"

#include "account/kept_state.h"
#include "account/preference_keys.h"
#include "account/scenes.h"
#include "engine/scene/description.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"

namespace korvane {
namespace {

constexpr float highestGuestNumber = 1e13F;

}  // namespace

void TrainingMatch::describe(Description<TrainingMatch>& type) {
    type.method("createRoom", &TrainingMatch::createRoom);
}

void TrainingMatch::onCreate() {
    std::string name = service<Preferences>().text(preference::playerName);
    // A guest's name is not stored: a device that has a stored name is never offered the sign-up.
    if (name.empty()) name = "Guest" + floatText(rng().between(1, highestGuestNumber));
    service<Rooms>().setPlayerName(std::move(name));
}

void TrainingMatch::createRoom() {
    KeptState::Instance(app()).isTraining = true;
    Rooms& rooms = service<Rooms>();
    rooms.goOffline();
    rooms.createRoom("training_" + rooms.playerName());
}

void TrainingMatch::onOfflineRoomCreated() {
    service<Rooms>().loadScene(scenes::training);
}

}  // namespace korvane
