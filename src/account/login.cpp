// Each time the menu loads, the backend's record replaces whatever the game believed, once it holds every save that
// this device has kept.
#include "account/account.h"
#include "account/backend_form.h"
#include "account/games_link.h"
#include "account/kept_state.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "account/retry.h"
#include "account/save_queue.h"
#include "account/sign_up.h"
#include "engine/ui/label.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "rules/words.h"

namespace korvane {
namespace {

// Seconds between two looks at the save queue or at the download.
constexpr double progressPeriod = 0.1;
constexpr int keepsLoadingPanel = 1;
constexpr int firstAwardedArena = 2;
constexpr int secondAwardedArena = 6;

}  // namespace

// The entry for the first attempt and for each retry. It reads the name afresh, so a retry uses
// whatever name is stored by then.
void Account::extLogin() {
    tempName = service<Preferences>().text(preference::playerName);
    start(executeLogIn(tempName));
}

// The name is taken by value: the coroutine keeps its own copy while suspended, even if another
// extLogin changes the member.
Routine Account::executeLogIn(std::string tempName) {
    // A record that lacks a kept save would have the next save undo it.
    tellOfLostSaves();
    tellOfRefusedSaves();
    SaveQueue& saves = service<SaveQueue>();
    // Counted before the queue is hurried, so that only new failures end the wait. With 3 earlier
    // failures the loop goes on at 3 and gives up at 4.
    const int failedBefore = saves.failedPosts();
    saves.hurry();
    menu.Loading_Div->show();
    for (bool waiting = !saves.settled(); waiting; waiting = !saves.settled()) {
        menu.loadingText->setText(inLanguage(app(), "Saving your last changes...", "Guardando tus últimos cambios..."));
        // Giving up returns before the login is posted, so the backend's record cannot replace the
        // local state while a save is outstanding. The retry starts over with a new count.
        if (saves.failedPosts() > failedBefore) {
            menu.Loading_Div->hide();
            offerRetry(app(), whileAlive([this] { extLogin(); }), {},
                       inLanguage(app(),
                                  "Your last changes have not reached the server yet, and your account opens once "
                                  "they have. Check your internet connection and try again.",
                                  "Tus últimos cambios aún no han llegado al servidor, y tu cuenta se abre cuando "
                                  "lleguen. Comprueba tu conexión a internet y vuelve a intentarlo."));
            co_return;
        }
        co_await seconds(progressPeriod);
    }

    const auto& preferences = service<Preferences>();
    BackendForm form(app(), hash, tempName);
    // A device without a stored token still logs in, and the form then lacks that field.
    if (preferences.has(preference::loginToken))
        form.add(std::string(rules::word::loginToken), preferences.secret(preference::loginToken));

    const Request request = form.post(addresses.uLogin);
    // Started but not awaited, so the percentage updates while this coroutine waits for the same
    // request.
    start(ShowProgress(request));
    co_await request;

    // Tested before parsing, so that a refusal gets its own dialog and not the general retry
    // offer.
    if (trim(request.text()) == rules::loginRefusal) {
        showLoginRefusal();
    } else if (const auto record = rules::parsePlayerRecord(request.text())) {
        playerEntries = *record;
        applyRecord();
    } else {
        // A request that failed reports its own error; one that was answered reports why the
        // answer did not parse.
        log().warning("the login failed: {}", request.failed() ? request.error() : record.error());
        offerRetry(app(), whileAlive([this] { extLogin(); }));
    }
}

// Polls until the request is done, then hides the panel. A progress of 0.256 reads "Downloaded
// 25.6 %".
Routine Account::ShowProgress(Request request) {
    menu.Loading_Div->show();
    while (!request.done()) {
        menu.loadingText->setText(
            fmt::format("{} {:.1f} %", inLanguage(app(), "Downloaded", "Descargado"), 100 * request.progress()));
        co_await seconds(progressPeriod);
    }
    menu.Loading_Div->hide();
}

void Account::showLoginRefusal() {
    const auto retry = whileAlive([this] { extLogin(); });
    const auto signUp = whileAlive([this] { get<regUsers>()->enableMe(); });
    // If no identity signs in, the same dialog comes back, so the player can still choose another
    // way out.
    const auto recover =
        whileAlive([this] { get<socialManager>()->recoverAccount(whileAlive([this] { showLoginRefusal(); })); });
    service<Dialogs>().show({
        .title = inLanguage(app(), "Attention", "Atención"),
        .text = inLanguage(app(),
                           fmt::format("The server does not let this device play as {}. If the account is yours, "
                                       "sign in to its games identity.",
                                       tempName),
                           fmt::format("El servidor no permite a este dispositivo jugar como {}. Si la cuenta es "
                                       "tuya, entra con su identidad de juegos.",
                                       tempName)),
        .buttons = {{inLanguage(app(), "Retry", "Reintentar"), retry},
                    {inLanguage(app(), "New account", "Cuenta nueva"), signUp},
                    {inLanguage(app(), "Games identity", "Identidad de juegos"), recover}},
        .onDismiss = retry,
    });
}

void Account::applyRecord() {
    // The numbers come first, since any later step may save them.
    service<Preferences>().setSecret(preference::loginToken, playerEntries.loginToken);
    applyProgress();
    applyBalances();
    applyCards();
    // Set only after the numbers, balances and cards are in place, because loggedIn marks the kept
    // values as the player's own.
    recordApplied = KeptState::Instance(app()).loggedIn = true;

    // On this one menu level the panel stays up after the record is applied.
    if (menu.level != keepsLoadingPanel) menu.loadingDiv->hide();
    chooseArena();
    showArena();
    showCollection();
    start(loadCards());
    showShop();
    showChests();
    KeptState::Instance(app()).forgetBattle();
    applyClan();
    awardArena();
}

void Account::applyProgress() {
    KeptState& state = KeptState::Instance(app());
    // Each value the game keeps in two places is set from the record here, so Account and
    // KeptState agree.
    state.crowns = static_cast<int>(playerEntries.crowns);
    state.tp = playerEntries.trophies;
    state.wins = playerEntries.wins;
    state.playerLevel = playerLevel = playerEntries.level;
    experience = playerEntries.experience;
    arenaLevel = playerEntries.arena;
    menu.playerLevelTxt->setText(std::to_string(playerLevel));
}

void Account::applyBalances() {
    KeptState& state = KeptState::Instance(app());
    state.c = Coins = playerEntries.coins;
    state.g = Gems = playerEntries.gems;
    // Gems also go into LocalBalances; coins do not.
    service<LocalBalances>().setInteger(LocalBalances::gems, Gems);
    showBalances();
}

void Account::applyCards() {
    for (int card = 0; card < rules::cardCount; ++card) {
        const rules::CardHolding& held = playerEntries.cards[card];
        cardsQty[card] = held.count;
        cardsLevel[card] = held.level;
    }
    // Only the levels are passed on; the counts stay in Account. assign replaces the whole list,
    // including levels set by content.
    KeptState::Instance(app()).cardsLevel.assign(cardsLevel.begin(), cardsLevel.end());
}

void Account::awardArena() {
    // Arena 1 earns nothing, 2 to 5 give the second arena's achievement, and 6 upward the sixth's.
    // One call awards a single achievement, so a record at arena 7 claims the sixth's alone.
    if (arenaLevel < firstAwardedArena) return;
    const int achievement =
        arenaLevel < secondAwardedArena ? rules::field::secondArenaAchievement : rules::field::sixthArenaAchievement;
    setMyAC(strings(achievement), achievementGems, achievementExperience);
}

void Account::applyClan() {
    // An empty name means no clan, and nothing is stored or shown.
    if (playerEntries.clanName.empty()) return;
    storeClanChannels(service<Preferences>(), playerEntries.clanName);
    showOwnClan();
}

}  // namespace korvane
