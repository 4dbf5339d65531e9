/*
 * Maps an account to one row of texts and back. A single list of columns drives the SQL, the
 * writing and the reading, which keeps names and values in step. Storing encodes the fields in
 * that order behind the id; loading decodes the row's texts into a fresh account in the same
 * order. Two further functions record and check the devices that may use an account.
 */
#include "server/backend/account_store.h"

#include <iterator>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::server {
namespace {

using rules::CardHolding;

/// Names every value of `account` with its column, for writing and for reading alike.
template <class Stored>
void forEachColumn(Stored& account, auto visit) {
    // A field of the account is kept only if it is listed here, and the players table needs a
    // column of the same name. The order may change freely, because the statements and the values
    // both follow it.
    visit("name", account.name);
    visit("country", account.country);
    visit("active_device", account.activeDevice);
    visit("token_hash", account.tokenHash);
    visit("level", account.level);
    visit("experience", account.experience);
    visit("coins", account.coins);
    visit("gems", account.gems);
    visit("trophies", account.trophies);
    visit("highest_trophies", account.highestTrophies);
    visit("wins", account.wins);
    visit("crowns", account.crowns);
    visit("cards", account.cards);
    visit("donations", account.donations);
    visit("requested_card", account.requestedCard);
    visit("request_received", account.requestReceived);
    visit("chests", account.chests);
    visit("unlocking_slot", account.unlockingSlot);
    visit("unlock_ends_at", account.unlockEndsAt);
    visit("free_chest_at", account.freeChestAt);
    visit("shop_offers", account.shopOffers);
    visit("shop_renews_at", account.shopRenewsAt);
    visit("deals", account.deals);
    visit("recent_steps", account.recentSteps);
    visit("unclaimed_chests", account.unclaimedChests);
}

// clang-format off
std::string encode(const std::string& text) { return text; }
std::string encode(int number) { return std::to_string(number); }
// An empty text stands for no number, and reading relies on parseInt giving nothing for it.
std::string encode(std::optional<int> number) { return number ? encode(*number) : ""; }
// Counted in the ticks of Moment's own duration, so changing that type would change what stored
// rows mean.
std::string encode(Moment moment) { return std::to_string(moment.time_since_epoch().count()); }
std::string encode(std::optional<rules::ChestKind> kind) { return std::string(kind ? chestInfo(*kind).word : ""); }
// Five copies at level 2 of a found card become "5:2:1"; the last piece is 1 or 0.
std::string encode(const CardHolding& card) { return fmt::format("{}:{}:{:d}", card.count, card.level, card.found); }

void decode(const std::string& stored, std::string& text) { text = stored; }
// A text that is no number throws here, so a damaged row fails to load instead of passing as zero.
void decode(const std::string& stored, int& number) { number = parseInt(stored).value(); }
void decode(const std::string& stored, std::optional<int>& number) { number = parseInt(stored); }
void decode(const std::string& stored, Moment& moment) { moment = Moment(Moment::duration(parseInt64(stored).value())); }
void decode(const std::string& stored, std::optional<rules::ChestKind>& kind) { kind = rules::parseChestKind(stored); }
// clang-format on

void decode(const std::string& stored, CardHolding& card) {
    const auto pieces = split(stored, ':');
    decode(pieces.at(0), card.count);
    decode(pieces.at(1), card.level);
    card.found = pieces.at(2) == "1";
}

// Empty items keep their place: four slots with only the second filled give ",word,,". Nothing is
// escaped, so an item must not contain a comma.
template <class Item, std::size_t count>
std::string encode(const std::array<Item, count>& items) {
    std::string stored = encode(items.front());
    for (std::size_t at = 1; at < count; ++at) stored.append(",").append(encode(items[at]));
    return stored;
}

template <class Item, std::size_t count>
void decode(const std::string& stored, std::array<Item, count>& items) {
    const auto pieces = split(stored, ',');
    // A row with fewer pieces than the array throws, while surplus pieces are ignored. Enlarging
    // an array therefore needs its stored rows converted first.
    for (std::size_t at = 0; at < count; ++at) decode(pieces.at(at), items[at]);
}

/// `pattern` once for each column, with `{0}` as its name.
std::vector<std::string> perColumn(std::string_view pattern) {
    std::vector<std::string> texts;
    // Only there to give the visitor something to walk over; its values are not used.
    const Account any;
    forEachColumn(any,
                  [&](const char* name, const auto&) { texts.push_back(fmt::format(fmt::runtime(pattern), name)); });
    return texts;
}

}  // namespace

std::optional<Account> loadAccount(Sql& sql, std::string_view name) {
    // Built on the first call and kept, as the column list is fixed at compile time.
    static const auto columns = perColumn("{0}");
    static const auto select = fmt::format("SELECT {} FROM players WHERE id = :id", fmt::join(columns, ", "));

    const auto rows = sql.run(select, {lowerCase(name)}, columns.size());
    if (rows.empty()) return std::nullopt;
    Account account;
    auto stored = rows.front().begin();
    // The iterator moves on once per visited column, so the walk must match the order of the
    // SELECT.
    forEachColumn(account, [&](const char*, auto& value) { decode(*stored++, value); });
    return account;
}

void storeAccount(Sql& sql, const Account& account) {
    // On a known id every listed column is overwritten with the new row's value, which SQL calls
    // `excluded`. An account should therefore be loaded and stored in one transaction, or a change
    // made in between is lost.
    static const auto upsert =
        fmt::format("INSERT INTO players (id, {}) VALUES (:id, {}) ON CONFLICT (id) DO UPDATE SET {}",
                    fmt::join(perColumn("{0}"), ", "), fmt::join(perColumn(":{0}"), ", "),
                    fmt::join(perColumn("{0} = excluded.{0}"), ", "));

    // The id comes first, as `:id` is the first placeholder. It is the name in lower case, so
    // names that differ only in case share a row.
    Sql::Row values = {account.id()};
    forEachColumn(account, [&](const char*, const auto& value) { values.push_back(encode(value)); });
    sql.run(upsert, std::move(values), 0);
}

void admitDevice(Sql& sql, const Account& account, std::string_view device) {
    sql.execute("INSERT INTO player_devices VALUES (:player, :device) ON CONFLICT DO NOTHING", account.id(), device);
}

bool admitsDevice(Sql& sql, const Account& account, std::string_view device) {
    // The device that logged in last is admitted without a query.
    return device == account.activeDevice ||
           sql.finds("SELECT 1 FROM player_devices WHERE player = :player AND device = :device", account.id(), device);
}

}  // namespace korvane::server
