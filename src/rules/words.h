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

/// Form fields that the field-name table does not hold, and what the backend answers.
namespace word {

constexpr std::string_view wins = "wins";
constexpr std::string_view loginToken = "playerg";
/// The record save's answer to a device that another one has logged in after.
constexpr std::string_view loggedInElsewhere = "1";

}  // namespace word

}  // namespace korvane::rules
