/*
 * Converts a player between PlayerRecord and one line of comma-separated fields. Both directions
 * run through `layOut`, which ties each value to its position once: `format` hands it a Writer and
 * `parsePlayerRecord` a Reader, and the two offer the same methods so that one template serves
 * both. The Reader does not stop at a malformed field but notes its position, which
 * `parsePlayerRecord` turns into a failure at the end. The login token stays outside `layOut`,
 * because it stands last however many fields there are.
 */
#include "rules/player_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "rules/names.h"
#include "rules/progression.h"
#include "rules/trophies.h"

namespace korvane::rules {
namespace {

// Both ends are included. The default, written {} below, accepts every int.
struct Range {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

constexpr Range notNegative{.lowest = 0};

/// Names every value of `player` with its position, for writing and for reading alike.
template <class Fields, class Record>
void layOut(Fields& fields, Record& player) {
    // `player` is const when writing and changeable when reading. Positions not named here are
    // written empty and ignored on reading.
    fields.text(record::name, player.name);
    fields.whole(record::level, player.level, {1, highestPlayerLevel});
    fields.whole(record::experience, player.experience, notNegative);
    fields.whole(record::coins, player.coins, notNegative);
    fields.whole(record::gems, player.gems, notNegative);

    fields.whole(record::trophies, player.trophies, {});
    fields.whole(record::highestTrophies, player.highestTrophies, {});
    // The same range that `chestYield` requires of its arena.
    fields.whole(record::arena, player.arena, {1, arenaCount});
    fields.whole(record::wins, player.wins, notNegative);
    fields.decimal(record::crowns, player.crowns);

    // With 51 cards, levels take 49 to 99, counts 106 to 156 and found flags 173 to 223. More
    // cards would run counts into the chest slots at 159.
    for (int card = 0; card < cardCount; ++card) {
        fields.whole(record::firstCardLevel + card, player.cards[card].level, {0, 99});
        fields.whole(record::firstCardCount + card, player.cards[card].count, notNegative);
        fields.flag(record::firstCardFound + card, player.cards[card].found);
    }
    fields.text(record::favouriteCard, player.favouriteCard);

    for (int slot = 0; slot < std::ssize(player.chests); ++slot) {
        fields.text(record::firstChest + slot, player.chests[slot]);
    }
    fields.flag(record::chestUnlocking, player.chestUnlocking);
    fields.text(record::unlockingSlot, player.unlockingSlot);
    fields.decimal(record::unlockSeconds, player.unlockSeconds);
    fields.mark(record::freeChestReady, player.freeChestReady);
    fields.decimal(record::freeChestSeconds, player.freeChestSeconds);

    for (int offer = 0; offer < std::ssize(player.shopOffers); ++offer) {
        fields.text(record::firstShopOffer + offer, player.shopOffers[offer]);
    }
    fields.decimal(record::shopSeconds, player.shopSeconds);
    fields.exactMark(record::shopRenewed, player.shopRenewed);

    fields.text(record::clanName, player.clanName);
    fields.text(record::clanTag, player.clanTag);
    fields.badge(record::clanBadge, player.clanBadge);
    fields.list(record::requestableCommons, player.requestableCommons);
    fields.list(record::requestableRares, player.requestableRares);
}

struct Writer {
    // The last position, 236, is left for the login token.
    std::vector<std::string> fields = std::vector<std::string>(record::fewestFields);

    void text(int at, const std::string& value) { fields[at] = value; }
    // The range is not applied here: a value outside it is written as it is, and refused on
    // reading.
    void whole(int at, int value, Range) { fields[at] = std::to_string(value); }
    // fmt writes the shortest text that reads back as the same float.
    void decimal(int at, float value) { fields[at] = fmt::format("{}", value); }
    void flag(int at, bool value) { fields[at] = value ? "1" : "0"; }
    void mark(int at, bool value) { flag(at, value); }
    void exactMark(int at, bool value) { flag(at, value); }
    void badge(int at, int value) { fields[at] = badgeWord(value); }
    // A dot separates the keys, since the comma already separates the fields.
    void list(int at, const std::vector<std::string>& keys) { fields[at] = fmt::format("{}", fmt::join(keys, ".")); }
};

struct Reader {
    /// The most that the backend saves. It leaves an int room for the game's sums, and for a way through a float.
    static constexpr int largest = 1'000'000'000;

    std::vector<std::string> fields;
    // The position of the last malformed field met; later ones replace earlier ones.
    std::optional<int> badField;

    void text(int at, std::string& value) { value = fields[at]; }
    void whole(int at, int& value, Range range) {
        const auto number = parseInt(fields[at]);
        if (!number || *number < range.lowest || *number > range.highest) badField = at;
        // A value past `largest` but within its range is cut, not refused: 2000000000 coins become
        // 1000000000. A malformed field still gets a number, so that reading can go on.
        value = std::clamp(number.value_or(0), -largest, largest);
    }
    void decimal(int at, float& value) {
        const auto number = parseFloat(fields[at]);
        // Unlike a whole number, a decimal that is too large makes the record malformed.
        if (!number || std::abs(*number) > static_cast<float>(largest)) badField = at;
        value = number.value_or(0);
    }
    // Any number above 0 is true, but text that is no number makes the record malformed. The two
    // marks below accept whatever stands there and take all but "1" as false.
    void flag(int at, bool& value) {
        int number = 0;
        whole(at, number, {});
        value = number > 0;
    }
    void mark(int at, bool& value) { value = trim(fields[at]) == "1"; }
    // No trimming, so " 1" is false here but true for `mark`.
    void exactMark(int at, bool& value) { value = fields[at] == "1"; }
    // Unreadable words become 0, which `parsePlayerRecord` refuses if the player has a clan.
    void badge(int at, int& value) { value = parseBadgeWord(fields[at]).value_or(0); }
    void list(int at, std::vector<std::string>& keys) {
        keys = split(fields[at], '.');
        // Drops the empty pieces, so an empty field gives an empty list.
        std::erase(keys, "");
    }
};

}  // namespace

std::string PlayerRecord::format() const {
    Writer writer;
    layOut(writer, *this);
    writer.fields.back() = loginToken;
    return fmt::format("{}", fmt::join(writer.fields, ","));
}

Result<PlayerRecord> parsePlayerRecord(std::string_view reply) {
    if (!isUtf8(reply)) return Failure{"the player record is not UTF-8"};
    Reader reader{split(reply, ',')};
    // Must come before `layOut`, which indexes the fields without checking. A longer record is
    // accepted: with 240 fields the token is the one at 239.
    if (reader.fields.size() < record::fewestFields) {
        return Failure{
            fmt::format("the player record has {} of {} fields", reader.fields.size(), record::fewestFields)};
    }

    PlayerRecord player;
    layOut(reader, player);
    player.loginToken = reader.fields.back();
    // The clan's name goes on to name chat channels.
    if (!player.clanName.empty() && (!isClanName(player.clanName) || player.clanBadge == 0)) {
        // A named clan needs both a valid name and a badge; either fault is reported under the
        // name's position.
        reader.badField = record::clanName;
    }
    if (reader.badField) return Failure{fmt::format("field {} of the player record is malformed", *reader.badField)};
    return player;
}

}  // namespace korvane::rules
