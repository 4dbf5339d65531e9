/*
 * Registers the social components with the engine's type list, so that one call makes them all
 * known. The types are grouped by subject: clans and profiles first, then achievements, friends
 * and the like, then the chat, and last the card requests and donations.
 */
#include "social/components.h"

#include "engine/scene/description.h"
#include "social/achievements.h"
#include "social/card_requests.h"
#include "social/chat/chat_input.h"
#include "social/chat/clan_chat.h"
#include "social/clan_members.h"
#include "social/clan_page.h"
#include "social/clan_search.h"
#include "social/donations.h"
#include "social/friends.h"
#include "social/leaderboard.h"
#include "social/player_row.h"
#include "social/rating.h"
#include "social/video_ads.h"

namespace korvane {

void addSocialComponents(ComponentTypes& types) {
    types.add<ClanHome, Chooser, btnEnable, searchClans, clanResult, searchMembers, memberResult, leaveClan,
              guestProfile>();
    types.add<achievementManager, leaderboardResult, FriendsPanel, inviteManager, videoAds, RateMe>();
    types.add<clanchat, ChatTextEntry, ChatInput, chatinputc>();
    types.add<requestManager, requestEntry, requestSender, receiveCards>();
}

}  // namespace korvane
