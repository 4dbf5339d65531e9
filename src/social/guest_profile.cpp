/*
 * Fills the profile card from a clan member's row, a friend's row or a plain `PlayerProfile`. All
 * three ways run through `showProfile`, which writes the labels and then passes level and arena,
 * parsed from text, to their own helpers. The friend's way goes on to bring back the battle
 * button, whose tap closes the card and asks the account's object for a room.
 */
#include "social/guest_profile.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/battle_page.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "social/clan_members.h"
#include "social/player_row.h"

namespace korvane {
namespace {

constexpr auto unknown = "-";

void showOrDash(const Ref<Label>& label, const std::string& text) {
    label->setText(text.empty() ? unknown : text);
}

}  // namespace

void guestProfile::describe(Description<guestProfile>& type) {
    type.field("player_Name", &guestProfile::player_Name).required();
    type.field("trophies_Text", &guestProfile::trophies_Text).required();
    type.field("wins_Text", &guestProfile::wins_Text).required();
    type.field("fav_Card", &guestProfile::fav_Card).required();
    type.field("cardsfound_Text", &guestProfile::cardsfound_Text).required();
    type.field("highesttrophies_Text", &guestProfile::highesttrophies_Text).required();
    type.field("donations_Text", &guestProfile::donations_Text).required();
    type.topic(&guestProfile::towers);
    type.field("arenaLevelText", &guestProfile::arenaLevelText).required();
    type.field("arenaPlaceHolder", &guestProfile::arenaPlaceHolder).required();
    type.field("clanTag", &guestProfile::clanTag).required();
    type.field("towerLevels", &guestProfile::towerLevels).required();
    type.field("fbBattleBTN", &guestProfile::fbBattleBTN).required();
}

// The object must carry a `memberResult`, whose stored profile is shown.
void guestProfile::getInfo(const Object& clanMember) {
    showProfile(clanMember.get<memberResult>()->profile());
}

void guestProfile::showProfile(const PlayerProfile& player) {
    // A favourite found in the catalogue is shown by its string table entry, the card key with
    // "Name" appended. Any other text is shown as it came, and an empty one as a dash.
    const bool hasFavourite = Account::of(scene()).catalogue().indexOf(player.favouriteCard).has_value();
    fbBattleBTN->hide();
    showOrDash(player_Name, player.name);
    showOrDash(trophies_Text, player.trophies);
    showOrDash(wins_Text, player.wins);
    showOrDash(fav_Card, hasFavourite ? tableText(app(), player.favouriteCard + "Name") : player.favouriteCard);
    showOrDash(cardsfound_Text, player.cardsFound);
    showOrDash(highesttrophies_Text, player.highestTrophies);
    showOrDash(donations_Text, player.donations);
    // Goes round `showOrDash`, so a player without a clan tag gets an empty label.
    clanTag->setText(player.clanTag);
    showTowers(parseInt(player.level));
    showArena(parseInt(player.arena));
}

// Takes no value when the level's text is not a number; the label then ends in a dash.
void guestProfile::showTowers(std::optional<int> level) {
    towers.show(level);
    towerLevels->setText(inLanguage(app(), "Tower Levels ", "Nivel de Torres ") +
                         (level ? std::to_string(*level) : unknown));
}

// Arenas count from 1 and the pictures from 0, so arena 1 uses `arenas[0]`. With 8 pictures, 0, 9
// or no number at all hides the picture and empties the text.
void guestProfile::showArena(std::optional<int> arena) {
    const auto& arenas = BattlePage::of(scene()).arenas;
    const bool known = arena && *arena >= 1 && *arena <= std::ssize(arenas);
    arenaPlaceHolder->object().setShown(known);
    if (known) arenaPlaceHolder->setSprite(arenas[*arena - 1]);
    arenaLevelText->setText(known ? fmt::format("ARENA {}", *arena) : "");
}

// The order matters: `showProfile` hides the battle button, so it can be shown only afterwards.
void guestProfile::getInfoFB(const Object& fbFriend) {
    const leaderboardResult& row = *fbFriend.get<leaderboardResult>();
    showProfile(row.profile());
    fbBattleBTN->show();
    Event& click = fbBattleBTN->get<Button>()->onClick;
    // The card is reused for one friend after another. Without clearing, a tap would also invite
    // those shown before.
    click.clearListeners();
    // The id is copied into the listener, which therefore does not depend on the row still
    // existing. With an empty id the tap does nothing.
    click.listen(*this, [this, fbID = row.friendId()] {
        if (!fbID.empty()) sendInvite(fbID);
    });
}

void guestProfile::sendInvite(const std::string& fbID) {
    object().hide();
    Account::of(scene()).object().send("createFBRoom", fbID);
}

}  // namespace korvane
