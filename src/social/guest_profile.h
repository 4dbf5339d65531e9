#pragma once

#include <string>

#include "collection/screens/tower_panel.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;

/// What a list knows of another player, as the backend wrote it. What it does not know stays empty.
struct PlayerProfile {
    std::string name;
    std::string trophies;
    std::string level;
    std::string wins;
    std::string favouriteCard;  ///< A card key.
    std::string cardsFound;
    std::string highestTrophies;
    std::string donations;
    std::string arena;
    std::string clanTag;
};

/// The card that shows another player.
class guestProfile final : public Component {
public:
    static void describe(Description<guestProfile>& type);

    /// From a member row.
    void getInfo(const Object& clanMember);
    /// Fills the whole card, with a dash for what is unknown, and offers no battle.
    void showProfile(const PlayerProfile& player);
    /// From a friend's row, with a button that invites them to a battle.
    void getInfoFB(const Object& fbFriend);
    void sendInvite(const std::string& fbID);

private:
    void showTowers(std::optional<int> level);
    void showArena(std::optional<int> arena);

    Ref<Label> player_Name, trophies_Text, wins_Text, fav_Card, cardsfound_Text, highesttrophies_Text, donations_Text;
    TowerPanel towers;
    Ref<Label> arenaLevelText, clanTag, towerLevels;
    Ref<Picture> arenaPlaceHolder;
    Ref<Object> fbBattleBTN;
};

}  // namespace korvane
