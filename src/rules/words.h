#pragma once

#include <string_view>

/// Words that more than one side speaks: the scenes, the clients and the server.
namespace korvane::rules {

/// The object names of one side's three towers, by which scenes, remote calls and the tower tables know them. Left and
/// right are as red sees them, for both sides: the left lane is at positive x.
struct TowerNames {
    std::string_view left;
    std::string_view right;
    std::string_view king;
};
constexpr TowerNames blueTowers{"tower_l_b", "tower_r_b", "tower_c_b"};
constexpr TowerNames redTowers{"tower_l_r", "tower_r_r", "tower_c_r"};

/// Form fields that the field-name table does not hold.
namespace word {

constexpr std::string_view wins = "wins";
constexpr std::string_view loginToken = "playerg";
/// The version check's: the device's hash and the version of its game.
constexpr std::string_view versionHash = "fieldone";
constexpr std::string_view appVersion = "appVersion";
/// A save's own name, by which a retry is known, and whether it wins a chest.
constexpr std::string_view step = "step";
constexpr std::string_view won = "won";
constexpr std::string_view country = "country";
/// The player's id on the social network.
constexpr std::string_view socialId = "fbID";
/// A truth, as a form writes it.
constexpr std::string_view yes = "True";
constexpr std::string_view no = "False";

}  // namespace word

/// What the backend answers first. Text, so that a reply can be built from it as readily as compared with it.
namespace reply {

inline constexpr char done[] = "1";
inline constexpr char nameTaken[] = "existing";
/// The version check's answer to a game of the server's version. To any other it answers "0,message,code".
inline constexpr char versionAccepted[] = " 1";
/// The code of a version check's refusal that asks the player to update, not to retry.
inline constexpr char mustUpdate[] = "2";
/// The record save's answer to a device that another one has logged in after.
inline constexpr char loggedInElsewhere[] = "1";

}  // namespace reply

}  // namespace korvane::rules
