/*
 * Toggles the link to the games service, keeps the button in step with it, and reads and rewrites
 * the saved game. The stored connected flag is the one record of the link: setLinked writes it and
 * repaints the button from it. A sign-in ends in a callback that stores the real result. Authorize
 * then leaves goChange to the prompts it shows, while recoverAccount calls it directly.
 */
#include "account/games_link.h"

#include <fmt/chrono.h>

#include "account/account.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

constexpr const char* savedGameName = "data";
constexpr int secondsPlayedPerSave = 60;

}  // namespace

void socialManager::describe(Description<socialManager>& type) {
    type.field("ucheckUser", &socialManager::ucheckUser).required();
    type.field("ucheckUserEx", &socialManager::ucheckUserEx).required();
    type.field("hash", &socialManager::hash).required();
    type.field("buttonconnect", &socialManager::buttonconnect);
    type.field("buttonimage", &socialManager::buttonimage);
    type.field("sprites", &socialManager::sprites);
    type.field("confirmMessage", &socialManager::confirmMessage);
    type.method("Authorize", &socialManager::Authorize);
    type.method("goChange", &socialManager::goChange);
    type.method("WriteUpdatedScore", &socialManager::WriteUpdatedScore);
}

void socialManager::googleTextSetter() {
    // Without buttonconnect neither picture nor text is touched. Only a stored 1 counts as linked
    // and picks sprites[0]; any other number picks sprites[1].
    if (!buttonconnect) return;
    const bool linked = service<Preferences>().integer(preference::connected) == 1;
    buttonimage->setSprite(sprites[linked ? 0 : 1]);
    buttonconnect->setText(linked ? inLanguage(app(), "Connected  ", "Conectado  ")
                                  : inLanguage(app(), "Disconnected  ", "Desconectado  "));
}

void socialManager::setLinked(bool linked) {
    service<Preferences>().setInteger(preference::connected, linked ? 1 : 0);
    googleTextSetter();
}

void socialManager::Authorize() {
    get<Account>()->isBuying = true;
    auto& games = service<GamesService>();
    const bool wasLinked = service<Preferences>().integer(preference::connected) == 1;
    if (wasLinked) {
        games.signOut();
    } else {
        games.signIn(GamesService::IfSignedOut::Ask, whileAlive([this](bool success) { SignInCallback(success); }));
    }
    // The flag flips without waiting for the sign-in to answer; SignInCallback stores the actual
    // outcome when it runs.
    setLinked(!wasLinked);
}

void socialManager::SignInCallback(bool success) {
    // A refused sign-in puts the flag back to 0 and shows no prompts.
    setLinked(success);
    if (!success) return;
    // goChange takes the account name from tempName, so it has to be filled before the prompts can
    // lead there.
    tempName = service<Preferences>().text(preference::playerName);
    for (const auto& child : confirmMessage->children()) child->show();
}

void socialManager::recoverAccount(std::function<void()> onCancel) {
    Account& gm = *get<Account>();
    gm.isBuying = true;
    tempName = service<Preferences>().text(preference::playerName);
    // Signed out, the device's own identity no longer answers for it, and the sign-in asks for a pass.
    auto& games = service<GamesService>();
    games.signOut();
    games.signIn(GamesService::IfSignedOut::Ask, whileAlive([this, onCancel = std::move(onCancel)](bool success) {
                     // Cleared on success and failure alike, before goChange or onCancel runs.
                     get<Account>()->isBuying = false;
                     setLinked(success);
                     if (success) {
                         goChange();
                     } else if (onCancel) {
                         onCancel();
                     }
                 }));
}

void socialManager::goChange() {
    start(checkUser(tempName, service<GamesService>().displayName()));
}

void socialManager::WriteUpdatedScore() {
    ReadSavedGame(savedGameName, whileAlive([this](const Result<SavedGame>& game) {
                      if (!game) return;
                      Account& gm = *get<Account>();
                      // Data that parses replaces the balance: with 40 coins and a saved "250",
                      // Coins becomes 250. Data that does not parse leaves 40, and "40" is then
                      // written back.
                      gm.Coins = parseInt(game->data).value_or(gm.Coins);
                      gm.showBalances();
                      WriteSavedGame(*game, std::to_string(gm.Coins), [](const auto&) {});
                  }));
}

void socialManager::ReadSavedGame(const std::string& filename, GamesService::Answer<SavedGame> callback) {
    service<GamesService>().openSavedGame(filename, std::move(callback));
}

void socialManager::WriteSavedGame(SavedGame game, std::string data, GamesService::Answer<SavedGame> callback) {
    // The game arrives by value, so these changes leave the caller's copy as it was read. Each
    // save adds a flat 60 to the played time, so 120 becomes 180.
    game.data = std::move(data);
    game.playedSeconds += secondsPlayedPerSave;
    game.description = fmt::format("Saved at: {:%c}", fmt::localtime(std::time(nullptr)));
    service<GamesService>().commitSavedGame(game, std::move(callback));
}

}  // namespace korvane
