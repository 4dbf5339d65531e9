#pragma once

namespace korvane::rules {

constexpr int mostClanMembers = 50;
constexpr int clanCreationCoins = 1000;
/// In characters. The backend turns commas and dots into blanks, since they separate its replies.
constexpr int longestClanSlogan = 80;

}  // namespace korvane::rules
