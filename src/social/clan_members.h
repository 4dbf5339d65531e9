#pragma once

#include <string>

#include "engine/scene/event.h"
#include "social/guest_profile.h"
#include "social/record_list.h"

namespace korvane {

/// Lists the members of the player's clan, anew each time it is shown.
class searchMembers final : public RecordList {
public:
    static void describe(Description<searchMembers>& type);

    void search();

private:
    void onEnable() override { search(); }
    void fillRow(Object& row, const Record& record) override;

    std::string uSearchClansMembers;
    Ref<Object> guestProfileGO;
};

/// One member of that list. A tap opens the profile card.
class memberResult final : public Component {
public:
    static void describe(Description<memberResult>& type);

    void getInfo(PlayerProfile member, int rank);
    void enableProfile();
    const PlayerProfile& profile() const { return member; }

    Ref<Object> guestProfileGO;

private:
    Ref<Label> memberRank, memberName, memberLevel, memberTrophies, memberDonations;
    PlayerProfile member;
};

/// Takes the player out of their clan. It must sit on an object that stays shown.
class leaveClan final : public Component {
public:
    static void describe(Description<leaveClan>& type);

    void leavetheclan();

private:
    Routine leaveC(std::string clanname);

    std::string uLeaveClan;
    std::string hash;
    Ref<Object> tabCreate, tabClan;
    Event onLeft;
};

}  // namespace korvane
