/*
 * Gives the adventure's code one spelling for each tag that it compares objects with. The values
 * must match the tags in the content letter for letter.
 */
#pragma once

#include <string_view>

/// What the objects of the adventure are tagged with.
namespace korvane::adventure_tags {

constexpr std::string_view player = "Player";
constexpr std::string_view camera = "MainCamera";
constexpr std::string_view enemy = "Enemy";
constexpr std::string_view questEnemy = "QuestEnemy";
constexpr std::string_view questBoss = "QuestBoss";
constexpr std::string_view sword = "Sword";
constexpr std::string_view pickup = "Pickup";
constexpr std::string_view pushable = "Pushable";
constexpr std::string_view movingPlatform = "MovingPlatform";
constexpr std::string_view waypoint = "Waypoint";
// The name and the text differ here: a checkpoint is found by the tag "Respawn".
constexpr std::string_view checkpoint = "Respawn";
constexpr std::string_view water = "Water";
constexpr std::string_view coin = "Coin";
constexpr std::string_view questGem = "QuestGem";

}  // namespace korvane::adventure_tags
