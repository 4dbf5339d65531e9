#pragma once

#include <string>

#include "social/record_list.h"

namespace korvane {

class Account;
class Picture;

/// Lists the clans that the backend offers.
class searchClans final : public RecordList {
public:
    static void describe(Description<searchClans>& type);

    void search();

private:
    void fillRow(Object& row, const Record& record) override;

    std::string uSearchClans;
};

/// One clan of that list, with its join button.
class clanResult final : public Component {
public:
    static void describe(Description<clanResult>& type);

    void getInfo(const std::string& founder, const std::string& clanName, const std::string& MemberHas,
                 const std::string& badge, const std::string& cups, const std::string& slogan);
    void joinClan();

private:
    /// Runs on the controller, since the list may be closed before the reply comes.
    static Routine startjoinClan(Account& gm, Request request, std::string clan, int badge);
    void showPopUp(std::string_view textKey) const;

    Ref<Label> clanNM, membersHas, trophiesNeed, clanSlogan;
    Ref<Picture> clanBadgeSprite;
    std::string uJoinClan;
    std::string hash;
    TemplateRef chatMessage;
    int badgeNumber = 0;
};

}  // namespace korvane
