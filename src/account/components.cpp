/*
 * Registers the component types of this folder with the engine, the debug save controls of
 * EncryptTest among them.
 */
#include "account/components.h"

#include "account/boot.h"
#include "account/debug_save.h"
#include "account/games_link.h"
#include "account/localisation.h"
#include "account/sign_up.h"
#include "engine/scene/description.h"

namespace korvane {

void addAccountComponents(ComponentTypes& types) {
    types.add<loadMain, regUsers, socialManager, changeLang, langSet>();
    types.add<EncryptTest>();
}

}  // namespace korvane
