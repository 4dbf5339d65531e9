// What the player's side of the controller does on its own: it starts each scene's work, and restarts the game when it
// has lost touch.
#include "account/account.h"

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

// Seconds before the first check; the later ones follow at intervals of `ttc`.
constexpr double firstConnectionCheck = 2;
/// After this many seconds away, the record and the room may be stale.
constexpr double longPause = 10;

void describePlayer(Description<Account>& type) {
    type.state("tempName", &Account::tempName);
    type.state("recordApplied", &Account::recordApplied);
    type.state("Coins", &Account::Coins);
    type.state("Gems", &Account::Gems);
    type.state("experience", &Account::experience);
    type.state("playerLevel", &Account::playerLevel);
    type.state("arenaLevel", &Account::arenaLevel);
    type.state("cardsQty", &Account::cardsQty);
    type.state("cardsLevel", &Account::cardsLevel);
    type.state("playerCards", &Account::playerCards);
    type.field("cardImages", &Account::cardImages);
    type.field("coinImage", &Account::coinImage);
}

void describeMenu(Description<Account>& type) {
    using Menu = Account::MenuWidgets;
    // Two member pointers lead to each widget: first to `menu` inside the controller, then to the
    // field inside that struct.
    type.field("coinTxt", &Account::menu, &Menu::coinTxt);
    type.field("gemTxt", &Account::menu, &Menu::gemTxt);
    type.field("playerLevelTxt", &Account::menu, &Menu::playerLevelTxt);
    type.field("loadingDiv", &Account::menu, &Menu::loadingDiv);
    type.field("Loading_Div", &Account::menu, &Menu::Loading_Div);
    type.field("loadingText", &Account::menu, &Menu::loadingText);
    type.field("level", &Account::menu, &Menu::level);
}

void describeRequests(Description<Account>& type) {
    using Addresses = Account::Addresses;
    // Binds a name to a member of `addresses` and marks it required, so a new address needs both a
    // member there and a call below.
    const auto address = [&type](std::string_view name, std::string Addresses::*member) {
        type.field(name, &Account::addresses, member).required();
    };
    type.field("hash", &Account::hash).required();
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

void Account::describe(Description<Account>& type) {
    type.field("ttc", &Account::ttc);
    // These names are how methods are reached by text: `onCreate` schedules
    // "checkInternetConnection" by its name, so the two strings have to stay the same.
    type.method("OnLeftRoom", &Account::OnLeftRoom);
    type.method("checkInternetConnection", &Account::checkInternetConnection);
    type.method("alreadyConnectedDialog", &Account::alreadyConnectedDialog);

    describePlayer(type);
    describeMenu(type);
    describeRequests(type);
}

// The result is dereferenced unchecked, so call this only for a scene that has a controller under
// `tag`; the boot scene has none.
Account& Account::of(const Scene& scene) {
    return *scene.findByTag<Account>(tag);
}

const std::string& Account::strings(int entry) const {
    return service<GameTables>().strings.at(entry);
}

void Account::onCreate() {
    chooseDefaultLanguage(app());
    // The save queue is a service that holds these callbacks, and they capture `this`, hence
    // `whileAlive`. Each new controller assigns its own over those of the one before.
    service<SaveQueue>().onElsewhere = whileAlive([this] { otherUser(); });
    service<SaveQueue>().onRefused = whileAlive([this] { tellOfRefusedSaves(); });
    // A scene may have no speaker, and music that is already playing is not started again.
    if (const auto music = get<Speaker>(); music && !music->playing()) music->play();
    if (service<Device>().isAndroid) every("checkInternetConnection", firstConnectionCheck, ttc);
}

// The index decides which work begins. In the menu a stored player name leads straight to the
// login, and without one the `checkUser` routine runs first. Any scene not named here starts
// nothing.
void Account::onSceneLoaded(int buildIndex) {
    if (buildIndex == scenes::buildIndexOf(scene(), scenes::menu)) {
        if (service<Preferences>().has(preference::playerName)) {
            extLogin();
        } else {
            start(checkUser());
        }
    } else if (scenes::isArena(scene(), buildIndex)) {
        setUpMatch();
    } else if (buildIndex == scenes::buildIndexOf(scene(), scenes::training)) {
        setUpTraining();
    }
}

void Account::onPause(bool /*paused*/) {
    pausedTime = clock().realTime();
    // A pause that follows a loss of focus overrides it, so the next return of focus is judged as
    // a return from a pause.
    wasKB = false;
}

void Account::onFocus(bool focused) {
    if (!focused) {
        wasKB = true;
        return;
    }
    // Both marks are taken and cleared at once, so that one pause is judged only once, whatever
    // the outcome.
    const std::optional<double> since = std::exchange(pausedTime, std::nullopt);
    const bool onlyLostFocus = std::exchange(wasKB, false);
    // Paused at 100 s and focused again at 109 s, the game goes on; at 110 s it restarts. It also
    // goes on if focus was lost after the last pause call, or while `isBuying` is set.
    if (since && !onlyLostFocus && !isBuying && clock().realTime() - *since >= longPause) OnNoInternet();
}

void Account::onQuit() {
    auto& rooms = service<Rooms>();
    // Leaving comes before disconnecting, since it needs the connection.
    if (rooms.inRoom()) rooms.leaveRoom();
    rooms.disconnect();
}

// The restart itself: the connection to the rooms is dropped before the boot scene loads, so the
// game begins again without a room. The room listener's callback ends here too.
void Account::OnLeftRoom() {
    service<Rooms>().disconnect();
    scene().load(scenes::boot);
}

// The common way out for a long pause, a retry and the button of either restart dialog.
void Account::OnNoInternet() {
    OnLeftRoom();
}

void Account::checkInternetConnection() {
    const Connectivity connectivity = service<Device>().connectivity;
    // With no network both conditions hold: the routines stop, then the dialog is offered. Any
    // other state short of `Connected` brings the dialog but leaves the routines running.
    if (connectivity == Connectivity::NoNetwork) stopRoutines();
    if (connectivity != Connectivity::Connected) notConnectedDialog();
}

void Account::notConnectedDialog() {
    // A battle ends here with no result: behind the alert the player would fight on against nobody.
    abandonBattle();
    offerRetry(app(), whileAlive([this] { OnNoInternet(); }));
}

// Runs when the save queue calls `onElsewhere`. The game restarts only once the player presses the
// button.
void Account::otherUser() {
    showRestartDialog(inLanguage(app(), "Please ReLogin", "Vuelve a entrar"),
                      inLanguage(app(), "Oops looks like someone else logged to this account",
                                 "Vaya, parece que alguien más ha entrado en esta cuenta"),
                      inLanguage(app(), "TRY AGAIN", "REINTENTAR"));
}

void Account::alreadyConnectedDialog() {
    showRestartDialog(inLanguage(app(), "Connection Lost", "Conexión perdida"),
                      inLanguage(app(), "It seems you are already online, only 1 device must be used at any time",
                                 "Parece que ya estás en línea; solo se puede usar un dispositivo a la vez"),
                      inLanguage(app(), "LOG OUT", "SALIR"));
}

// The title serves as the dialog's identity. A second call with a title that is still waiting is
// dropped, while the two callers above have different titles and so do not suppress each other.
void Account::showRestartDialog(std::string title, std::string text, std::string button) {
    auto& dialogs = service<Dialogs>();
    // Several saves may be on their way, and each brings the same news.
    if (std::ranges::count(dialogs.waiting(), title, &Alert::title) > 0) return;
    dialogs.show(Alert::notice(title, text, button, whileAlive([this] { OnNoInternet(); })));
}

}  // namespace korvane
