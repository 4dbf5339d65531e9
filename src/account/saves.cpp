// Every change is made to the controller's fields first, and then written to the backend as absolute values. The saves
// of one frame travel together, as one step of the save queue.
#include <algorithm>
#include <bitset>

#include "account/account.h"
#include "account/backend_form.h"
#include "account/kept_state.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "account/save_queue.h"
#include "account/scenes.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "platform/dialogs.h"
#include "platform/games/games_service.h"
#include "platform/preferences.h"
#include "platform/storage/journal.h"
#include "rules/words.h"

namespace korvane {
namespace {

namespace field = rules::field;

/// How many different cards earn which achievement.
constexpr std::pair<int, int> collectorAchievements[] = {{20, field::twentyCardsAchievement},
                                                         {40, field::fortyCardsAchievement}};

/// "your cards, coins and gems"
std::string listed(std::string_view owner, const std::vector<std::string_view>& words, std::string_view lastJoint) {
    std::string list(owner);
    for (std::size_t word = 0; word < words.size(); ++word) {
        // Three words get ", " before the second and the last joint before the third. Two words
        // get the last joint alone, and a single word gets none.
        if (word > 0) list += word + 1 == words.size() ? lastJoint : ", ";
        list += words[word];
    }
    return list;
}

}  // namespace

// In the menu the fields may be written only once a record has been applied to them, or they would
// overwrite the account with values that never came from it. In other scenes the login flag in
// `KeptState` decides. Scenes are compared by build index, so one that shares the menu's index
// counts as the menu.
bool Account::maySave() const {
    return scene().buildIndex() == scenes::buildIndexOf(scene(), scenes::menu) ? recordApplied
                                                                               : KeptState::Instance(app()).loggedIn;
}

void Account::tellOfRefusedSaves() {
    // Taking the list also empties it, so a refusal is reported by one call only.
    const std::vector<std::string> sentTo = service<SaveQueue>().takeRefused();
    if (sentTo.empty()) return;
    // What each save carries, in the order in which the player is told of it.
    constexpr std::pair<std::string_view, std::string_view> goods[] = {
        {"cards", "cartas"}, {"coins", "monedas"}, {"gems", "gemas"}, {"trophies", "trofeos"}, {"chests", "cofres"}};
    using Carried = std::bitset<std::size(goods)>;
    // A bit string reads from the right, where bit 0 is the first entry of `goods`. "01111" is
    // cards, coins, gems and trophies; "10100" is gems and chests. Reordering `goods` means
    // rewriting these strings.
    const std::pair<const std::string*, Carried> saves[] = {
        {&addresses.uUpdateCardsQty, Carried("01111")},
        {&addresses.uUpdateDB, Carried("01110")},
        {&addresses.uUpdateChests, Carried("10100")},
        {&addresses.uUpdateTP, Carried("01000")},
    };
    // The refused saves are merged, so a kind that several of them carried is named once. A
    // refused uUpdateDB and uUpdateChests give "01110" | "10100" = "11110": coins, gems, trophies
    // and chests.
    Carried lost;
    for (const auto& [address, carried] : saves) {
        if (std::ranges::count(sentTo, *address) > 0) lost |= carried;
    }

    std::vector<std::string_view> english, spanish;
    for (std::size_t kind = 0; kind < lost.size(); ++kind) {
        if (!lost[kind]) continue;
        english.push_back(goods[kind].first);
        spanish.push_back(goods[kind].second);
    }
    // The list is empty when none of the refused addresses is in the table above; the message then
    // speaks of the account as a whole.
    const std::string englishWhat = english.empty() ? std::string("your account") : listed("your ", english, " and ");
    const std::string spanishWhat = spanish.empty() ? std::string("tu cuenta") : listed("tus ", spanish, " y ");
    showRestartDialog(inLanguage(app(), "Not saved", "No guardado"),
                      inLanguage(app(),
                                 fmt::format("The server did not keep your last change to {}. The game starts again "
                                             "with what the server holds.",
                                             englishWhat),
                                 fmt::format("El servidor no ha guardado tu último cambio en {}. El juego vuelve a "
                                             "empezar con lo que guarda el servidor.",
                                             spanishWhat)),
                      "OK");
}

void Account::tellOfLostSaves() {
    Journal& journal = service<Journal>();
    if (!journal.lostEntries()) return;
    // Acknowledged as soon as the alert is due, without waiting for the player to answer it.
    journal.toldOfLoss();
    service<Dialogs>().show(Alert::notice(
        inLanguage(app(), "Changes lost", "Cambios perdidos"),
        inLanguage(app(),
                   "The changes that this device was still saving were damaged on its disk and could not be read, "
                   "so the server never got them. Your account stands as the server holds it.",
                   "Los cambios que este dispositivo aún estaba guardando se dañaron en su disco y no se pudieron "
                   "leer, así que el servidor nunca los recibió. Tu cuenta queda como la guarda el servidor."),
        "OK"));
}

void Account::showBalances() {
    // Either label may be missing, and is then skipped.
    if (menu.coinTxt) menu.coinTxt->setText(std::to_string(Coins));
    if (menu.gemTxt) menu.gemTxt->setText(std::to_string(Gems));
}

int Account::distinctCards() const {
    // Counts the cards held at least once, not the copies: quantities 3, 0 and 1 give 2.
    return static_cast<int>(std::ranges::count_if(cardsQty, [](int count) { return count > 0; }));
}

void Account::updateDB() {
    if (!maySave()) return;
    // The form in `updatingDB` is made out to `tempName`, so the name is refreshed before that
    // call.
    tempName = service<Preferences>().text(preference::playerName);
    // `updatingDB` reads the gems back from `LocalBalances` rather than from `Gems`, so this write
    // has to come first. Without a gem label the stored number stays as it was, and that is what
    // gets sent.
    if (menu.gemTxt) service<LocalBalances>().setInteger(LocalBalances::gems, Gems);
    showBalances();
    updatingDB();
}

void Account::updatingDB() {
    const KeptState& state = KeptState::Instance(app());
    keepSave(addresses.uUpdateDB,
             BackendForm(app(), hash, tempName)
                 .add(field::trophies, state.tp)
                 .add(field::crowns, state.crowns)
                 .add(field::coins, Coins)
                 .add(field::playerLevel, playerLevel)
                 .add(field::gems, service<LocalBalances>().integer(LocalBalances::gems))
                 .add(std::string(rules::word::wins), state.wins)
                 .add(std::string(rules::word::loginToken), service<Preferences>().secret(preference::loginToken)));
    // A purchase counts as finished once its save is queued; the backend's answer is not waited
    // for.
    isBuying = false;
}

void Account::keepSave(const std::string& address, const BackendForm& form) {
    // The post goes to uSaveStep, and `address` only labels this form within the step. An
    // `updateQty` and an `updateTP` in one frame therefore still make a single step.
    service<SaveQueue>().add(addresses.uSaveStep, address, form.fields());
}

void Account::updateQty() {
    // Asks for an applied record in every scene, where `maySave` does so only in the menu. The
    // form replaces the count and level of every card, so fields that no record has filled must
    // not reach it.
    if (!recordApplied) return;
    const KeptState& state = KeptState::Instance(app());

    BackendForm form(app(), hash, tempName);
    for (int card = 0; card < rules::cardCount; ++card) form.add(field::cardKey(card), cardsQty[card]);
    for (int card = 0; card < rules::cardCount; ++card) form.add(field::cardLevel(card), cardsLevel[card]);
    for (int card = 0; card < rules::cardCount; ++card) {
        // Not every card has a found field; those without one are left out of the form. For the
        // others the flag is read from the preferences, under the card's own key.
        const auto found = field::cardFound(card);
        if (found) form.add(*found, service<Preferences>().integer(catalogue()[card].key));
    }
    form.add(field::distinctCards, distinctCards())
        .addTruth(field::freeChestTaken, gotfreechest)
        .add(field::gems, Gems)
        .add(field::coins, Coins)
        .add(field::crowns, crownsTowardChest())
        .add(field::experience, experience)
        .add(field::trophies, state.tp);
    keepSave(addresses.uUpdateCardsQty, form);

    // The form above is already built, so nothing that changes from here on gets into it.
    // `updateDB` comes last and builds its own form from the fields as they then stand, which
    // joins the same step.
    awardCollection();
    updateDB();
}

void Account::awardCollection() {
    for (const auto& [cards, achievement] : collectorAchievements) {
        // Each threshold is tested by itself: 25 different cards ask for the first achievement, 40
        // or more for both. A threshold once passed is asked for again at each `updateQty`.
        if (distinctCards() >= cards) setMyAC(strings(achievement), achievementGems, achievementExperience);
    }
}

void Account::updateTP() {
    if (!maySave()) return;
    tempName = service<Preferences>().text(preference::playerName);
    updatingTP();
}

void Account::updatingTP() {
    const KeptState& state = KeptState::Instance(app());
    auto& games = service<GamesService>();
    // Only the leaderboard needs the sign-in. The save below is queued either way and does not
    // wait for the score to be reported.
    if (games.signedIn()) {
        // The callback holds its own log instead of `this`, so it does not depend on the
        // controller still being there when the report ends.
        games.reportScore(strings(field::trophyLeaderboard), state.tp, [log = log()](const auto&) { log.info("R"); });
    }
    keepSave(addresses.uUpdateTP, BackendForm(app(), hash, tempName)
                                      .add(field::trophies, state.tp)
                                      .add(field::crowns, state.crowns)
                                      .add(std::string(rules::word::wins), state.wins));
}

// Posts directly instead of through the save queue, so the change is neither journalled nor
// repeated after a failure, and the reply is not looked at. `tempName` hides the member of that
// name; it is taken by value because the routine can outlive the caller's string.
Routine Account::updateTPEN(std::string tempName, int tp) {
    const Request request = BackendForm(app(), hash, tempName).add(field::trophies, tp).post(addresses.uUpdateTPEN);
    co_await request;
}

}  // namespace korvane
