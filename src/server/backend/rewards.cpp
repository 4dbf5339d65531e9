// What the backend hands out: chests and their contents, shop offers and quests. The game credits and saves them.

#include <fmt/format.h>

#include "rules/field_names.h"
#include "server/backend/backend.h"

namespace korvane::server {

namespace field = rules::field;

// The dealer picks the kind inside the account change, and `kind` carries it out so that the reply
// can be written afterwards.
std::string Backend::awardChest(const Request& request) const {
    rules::ChestKind kind{};
    changeCaller(request, [&](Account& account) { kind = dealer.battleChest(account); });
    return std::string(rules::chestInfo(kind).word);
}

std::string Backend::dealChestContents(const Request& request) const {
    // The kind is parsed before the caller's account is touched, so an unknown word is refused
    // without dealing anything.
    const auto kind = rules::parseChestKind(request.text(named(field::chestKind)));
    if (!kind) refuseField(named(field::chestKind), "is no kind of chest");

    ChestContents contents;
    changeCaller(request, [&](Account& account) { contents = dealer.chestContents(account, *kind); });

    // The number of stacks comes before them, and a comma follows each stack, the last included:
    // 120 coins with 10 copies of card 3 and 2 of card 7 give "120,2,3_10,7_2,".
    std::string text = fmt::format("{},{},", contents.coins, contents.stacks.size());
    for (const auto& [card, copies] : contents.stacks) text += fmt::format("{}_{},", card, copies);
    return text;
}

std::string Backend::refreshShop(const Request& request) const {
    std::string text;
    changeCaller(request, [&](Account& account) {
        const Moment now = clock.now();
        // Renewal comes first, so that the seconds left and the offers in the reply belong to the
        // same stock.
        dealer.renewShopIfDue(account, now);
        text = fmt::format("{},{}", secondsUntil(account.shopRenewsAt, now), fmt::join(account.shopOffers, ","));
    });
    return text;
}

std::string Backend::offerQuest(const Request& request) const {
    const bool inSpanish = request.text("language") == "Spanish";
    // Numbered outside the transaction, so the lookup uses one visit number however often its body
    // runs.
    const std::size_t visit = questRotation.visit();
    const Quest quest = database.transact([&](Sql& sql) { return questRotation.at(sql, visit); });
    return fmt::format("{},{},{},{},{}", reply::done, inSpanish ? quest.spanish : quest.english, quest.code,
                       quest.coins, quest.gems);
}

}  // namespace korvane::server
