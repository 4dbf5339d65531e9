// What the controller does on its own: it starts each scene's work, and restarts the game when it has lost touch.
#include "account/game_manager.h"

#include <algorithm>

#include "account/game_tables.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "account/retry.h"
#include "account/save_queue.h"
#include "account/scenes.h"
#include "engine/audio/audio.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"

namespace korvane {
namespace {

constexpr double firstConnectionCheck = 2;
/// After this many seconds away, the record and the room may be stale.
constexpr double longPause = 10;

void describePlayer(Description<GameManager>& type) {
    type.state("tempName", &GameManager::tempName);
    type.state("recordApplied", &GameManager::recordApplied);
    type.state("Coins", &GameManager::Coins);
    type.state("Gems", &GameManager::Gems);
    type.state("experience", &GameManager::experience);
    type.state("playerLevel", &GameManager::playerLevel);
    type.state("arenaLevel", &GameManager::arenaLevel);
    type.state("cardsQty", &GameManager::cardsQty);
    type.state("cardsLevel", &GameManager::cardsLevel);
    type.state("playerCards", &GameManager::playerCards);
    type.field("cardImages", &GameManager::cardImages);
    type.field("coinImage", &GameManager::coinImage);
}

void describeMenu(Description<GameManager>& type) {
    using Menu = GameManager::MenuWidgets;
    // The extra argument reaches into the nested struct: "coinTxt" stands for menu.coinTxt, so the
    // described names stay flat although the members are grouped.
    type.field("coinTxt", &GameManager::menu, &Menu::coinTxt);
    type.field("gemTxt", &GameManager::menu, &Menu::gemTxt);
    type.field("playerLevelTxt", &GameManager::menu, &Menu::playerLevelTxt);
    type.field("loadingDiv", &GameManager::menu, &Menu::loadingDiv);
    type.field("Loading_Div", &GameManager::menu, &Menu::Loading_Div);
    type.field("loadingText", &GameManager::menu, &Menu::loadingText);
    type.field("level", &GameManager::menu, &Menu::level);
}

void describeRequests(Description<GameManager>& type) {
    using Addresses = GameManager::Addresses;
    // Marks each address as required. A new one needs its member in Addresses as well as a line
    // below.
    const auto address = [&type](std::string_view name, std::string Addresses::*member) {
        type.field(name, &GameManager::addresses, member).required();
    };
    type.field("hash", &GameManager::hash).required();
    address("uLogin", &Addresses::uLogin);
    address("uUpdateDB", &Addresses::uUpdateDB);
    address("uUpdateTP", &Addresses::uUpdateTP);
    address("uUpdateTPEN", &Addresses::uUpdateTPEN);
    address("uUpdateChests", &Addresses::uUpdateChests);
    address("uUpdateCardsQty", &Addresses::uUpdateCardsQty);
    address("uSaveStep", &Addresses::uSaveStep);
    address("uReload", &Addresses::uReload);
    address("uCreateclan", &Addresses::uCreateclan);
    address("uSearchUsers", &Addresses::uSearchUsers);
    address("uSearcFBUsers", &Addresses::uSearcFBUsers);
}

}  // namespace

void GameManager::describe(Description<GameManager>& type) {
    type.field("ttc", &GameManager::ttc);
    type.method("OnLeftRoom", &GameManager::OnLeftRoom);
    // onCreate schedules the check by this same text, so the two must be changed together.
    type.method("checkInternetConnection", &GameManager::checkInternetConnection);
    type.method("alreadyConnectedDialog", &GameManager::alreadyConnectedDialog);

    describePlayer(type);
    describeMenu(type);
    describeRequests(type);
    describeBattle(type);
    describeChests(type);
    describeCollection(type);
    describeShop(type);
    describeAdventure(type);
    describeClans(type);
    describeSocial(type);
}

// The result is dereferenced without a check, so the scene must hold a controller with this tag.
// The boot scene is not the place to call it.
GameManager& GameManager::of(const Scene& scene) {
    return *scene.findByTag<GameManager>(tag);
}

const std::string& GameManager::strings(int entry) const {
    return service<GameTables>().strings.at(entry);
}

void GameManager::onCreate() {
    chooseDefaultLanguage(app());
    // The queue is a service of the application, while the controller is made anew with each
    // scene. Each controller therefore puts its own callbacks in place, and whileAlive ties them
    // to its lifetime.
    service<SaveQueue>().onElsewhere = whileAlive([this] { otherUser(); });
    service<SaveQueue>().onRefused = whileAlive([this] { tellOfRefusedSaves(); });
    // The Speaker is optional, and music that is already playing is left to run instead of
    // starting over.
    if (const auto music = get<Speaker>(); music && !music->playing()) music->play();
    // On Android the first check comes after two seconds and later ones every ttc seconds, which
    // is 10 unless the described field sets another value.
    if (service<Device>().isAndroid) every("checkInternetConnection", firstConnectionCheck, ttc);
}

// Picks the work by the scene's build index; a scene that matches no case gets none. In the menu a
// stored player name leads straight to the login. Without one, checkUser has to find an account or
// start a sign-up first.
void GameManager::onSceneLoaded(int buildIndex) {
    if (buildIndex == scenes::menuIndex) {
        if (service<Preferences>().has(preference::playerName)) {
            extLogin();
        } else {
            start(checkUser());
        }
    } else if (buildIndex >= scenes::firstArenaIndex && buildIndex <= scenes::lastArenaIndex) {
        // Both ends of the range count, so the arena scenes must keep consecutive build indexes.
        setUpMatch();
    } else if (buildIndex == scenes::trainingIndex) {
        setUpTraining();
    }
}

void GameManager::onPause(bool /*paused*/) {
    pausedTime = clock().realTime();
    // Clears the mark that a preceding loss of focus has set, so that onFocus takes this for real
    // time away and not for a mere loss of focus.
    wasKB = false;
}

// Decides on the return of focus whether the game was away too long. A loss of focus with no pause
// after it leaves wasKB set, and that alone does not restart the game.
void GameManager::onFocus(bool focused) {
    if (!focused) {
        wasKB = true;
        return;
    }
    // Both marks are read and cleared in one go, so an earlier absence cannot count again at the
    // next return, whichever way the test below turns out.
    const std::optional<double> since = std::exchange(pausedTime, std::nullopt);
    const bool onlyLostFocus = std::exchange(wasKB, false);
    // With a pause at 100 seconds, a return at 109 carries on and one at 110 or later restarts.
    // While isBuying is set, even a long absence is accepted.
    if (since && !onlyLostFocus && !isBuying && clock().realTime() - *since >= longPause) OnNoInternet();
}

void GameManager::onQuit() {
    auto& rooms = service<Rooms>();
    // The room is left before the connection that carries it is closed.
    if (rooms.inRoom()) rooms.leaveRoom();
    rooms.disconnect();
}

// The common way back to the start: a long pause, a lost connection and the restart dialogs all
// arrive here through OnNoInternet. The boot scene then repeats the version check.
void GameManager::OnLeftRoom() {
    service<Rooms>().disconnect();
    scene().load(scenes::boot);
}

void GameManager::OnNoInternet() {
    OnLeftRoom();
}

void GameManager::checkInternetConnection() {
    const Connectivity connectivity = service<Device>().connectivity;
    // Only NoNetwork stops the routines, but any state other than Connected, this one included,
    // brings up the dialog.
    if (connectivity == Connectivity::NoNetwork) stopRoutines();
    if (connectivity != Connectivity::Connected) notConnectedDialog();
}

void GameManager::notConnectedDialog() {
    // A battle ends here with no result: behind the alert the player would fight on against nobody.
    abandonBattle();
    // The retry repeats no single request. It goes through OnNoInternet, which disconnects and
    // loads the boot scene.
    offerRetry(app(), whileAlive([this] { OnNoInternet(); }));
}

// Runs as the save queue's onElsewhere callback, which onCreate sets.
void GameManager::otherUser() {
    showRestartDialog(inLanguage(app(), "Please ReLogin", "Vuelve a entrar"),
                      inLanguage(app(), "Oops looks like someone else logged to this account",
                                 "Vaya, parece que alguien más ha entrado en esta cuenta"),
                      inLanguage(app(), "TRY AGAIN", "REINTENTAR"));
}

void GameManager::alreadyConnectedDialog() {
    showRestartDialog(inLanguage(app(), "Connection Lost", "Conexión perdida"),
                      inLanguage(app(), "It seems you are already online, only 1 device must be used at any time",
                                 "Parece que ya estás en línea; solo se puede usar un dispositivo a la vez"),
                      inLanguage(app(), "LOG OUT", "SALIR"));
}

// The callers choose the texts, but the button has one effect for all of them: OnNoInternet
// restarts the game from the boot scene.
void GameManager::showRestartDialog(std::string title, std::string text, std::string button) {
    auto& dialogs = service<Dialogs>();
    // Several saves may be on their way, and each brings the same news.
    if (std::ranges::count(dialogs.waiting(), title, &Alert::title) > 0) return;
    // The title alone marks an alert as a repeat, so a dialog with different news needs a title of
    // its own in each language, or it is dropped while the other one waits.
    dialogs.show(Alert::notice(title, text, button, whileAlive([this] { OnNoInternet(); })));
}

}  // namespace korvane
