#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "social/guest_profile.h"

namespace korvane {

/// A player on the leaderboard, or a friend. A tap opens their card.
class leaderboardResult final : public Component {
public:
    static void describe(Description<leaderboardResult>& type);

    void getInfo(const std::string& userID, const std::string& value, const std::string& rank,
                 const std::string& clanName, const std::string& badge);
    /// From `info`.
    void getInfoFB();
    void enableProfile();
    void enableProfileFB();

    /// What the row knows of its player, and a friend's id on the social network.
    PlayerProfile profile() const;
    std::string friendId() const;

    std::vector<std::string> info;  ///< A friend's record; empty on the leaderboard.
    Ref<Object> guestProfileGO;
    Ref<Picture> fbPicture;

private:
    void onCreate() override;
    std::string infoAt(std::size_t field) const { return field < info.size() ? info[field] : ""; }

    Ref<Label> memberName, memberClanName, memberTrophies;
    Ref<Label> memberRank;
    Ref<Picture> clanBadgeSprite;
};

}  // namespace korvane
