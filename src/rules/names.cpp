/*
 * Decides which player and clan names are allowed, and derives a clan's chat channels and badge
 * word from its name and number. The clan name rule exists for the channels: it keeps one clan's
 * main channel from being another's request or donation channel.
 */
#include "rules/names.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::rules {
namespace {

constexpr std::string_view badgePrefix = "badge";
/// What follows a clan's name in its request and donation channels.
constexpr std::string_view requestsEnding = "requests";
constexpr std::string_view whisperEnding = "whisper";

// Plain ASCII ranges, so the answer does not depend on the locale or on the sign of `char`.
bool isLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

}  // namespace

bool isNameCharacter(char character) {
    return isLetter(character) || (character >= '0' && character <= '9') || character == '_';
}

bool isPlayerName(std::string_view name) {
    // The length test comes first, so `front` is not called on an empty name.
    return name.size() >= shortestName && name.size() <= longestName && isLetter(name.front()) &&
           std::ranges::all_of(name, isNameCharacter);
}

bool isClanName(std::string_view name) {
    // Folded first, so "FooRequests" is refused too: its main channel would be the request channel
    // of the clan "foo".
    const std::string folded = lowerCase(name);
    return isPlayerName(name) && !folded.ends_with(requestsEnding) && !folded.ends_with(whisperEnding);
}

bool ClanChannels::has(std::string_view channel) const {
    // Clan names hold only letters, digits and '_', which every IRC case mapping folds alike.
    const std::string folded = lowerCase(channel);
    // Without a clan name `main` is just "#", and "#requests" would otherwise match.
    return main.size() > 1 &&
           std::ranges::any_of(all(), [&](const std::string& own) { return lowerCase(own) == folded; });
}

ClanChannels clanChannels(std::string_view clan) {
    const std::string main = fmt::format("#{}", clan);
    return {main, fmt::format("{}{}", main, requestsEnding), fmt::format("{}{}", main, whisperEnding)};
}

std::string badgeWord(int badge) {
    return badge > 0 ? fmt::format("{}{}", badgePrefix, badge) : "";
}

std::optional<int> parseBadgeWord(std::string_view word) {
    const auto badge = parseInt(replaceAll(word, badgePrefix, ""));
    // An empty optional compares less than 1, so unreadable text ends here together with 0 and
    // negative numbers.
    return badge >= 1 ? badge : std::nullopt;
}

}  // namespace korvane::rules
