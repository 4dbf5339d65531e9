#pragma once

#include <string>
#include <string_view>

/// What the game keeps in `Preferences`. Besides these, each card key holds that card's found flag, and the field-name
/// table names the shop's purchase counters.
namespace korvane::preference {

constexpr std::string_view playerName = "playerName";
/// Sealed.
constexpr std::string_view loginToken = "playerg";
/// The display name on the games service, or "0" without a sign-in.
constexpr std::string_view alias = "alias";
/// 1 while the account is linked to the games service.
constexpr std::string_view connected = "connected";
constexpr std::string_view language = "language";

constexpr std::string_view clanName = "clanname";
constexpr std::string_view mainChannel = "main";
constexpr std::string_view requestChannel = "requests";
constexpr std::string_view whisperChannel = "whisper";
constexpr std::string_view cardRequested = "cardRequested";

constexpr std::string_view timesLaunched = "TimesLaunched";
constexpr std::string_view neverRate = "neverRate";
constexpr std::string_view invite = "invite";

/// `slot` counts from 0.
inline std::string deckCard(int slot) {
    return "deckCard" + std::to_string(slot + 1);
}

}  // namespace korvane::preference

namespace korvane {

class Application;
class Preferences;

/// Stores the names of the three chat channels of a clan.
void storeClanChannels(Preferences& preferences, const std::string& clan);
/// Makes `name` this device's player. What it kept for another one goes: the token, the deck, found cards, the clan.
void storePlayer(Application& app, const std::string& name);

}  // namespace korvane
