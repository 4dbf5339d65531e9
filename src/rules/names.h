#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::rules {

constexpr int shortestName = 3;
constexpr int longestName = 16;

bool isNameCharacter(char character);
/// ASCII letters, digits and underscores, starting with a letter: names travel in comma- and dot-separated replies
/// and as chat nicks. Two names that differ only in case are the same name.
bool isPlayerName(std::string_view name);
/// A player name that does not end like one of a clan's chat channels, which two clans would then share.
bool isClanName(std::string_view name);

/// The chat channels of one clan, as the game stores them and the chat gate admits its members to them.
struct ClanChannels {
    std::string main;      ///< Its talk.
    std::string requests;  ///< Card requests.
    std::string whisper;   ///< Donations, which travel privately from the row of this channel.

    std::vector<std::string> all() const { return {main, requests, whisper}; }
    /// Whichever way its letters are cased. A clan without a name has none.
    bool has(std::string_view channel) const;
};
ClanChannels clanChannels(std::string_view clan);

/// "badge3" for badge 3, and "" for 0, which stands for no clan. Badge N is picture N - 1.
std::string badgeWord(int badge);
/// Badges count from 1.
std::optional<int> parseBadgeWord(std::string_view word);

}  // namespace korvane::rules
