#pragma once

#include <string>

#include "engine/color.h"

namespace korvane {

template <class T>
class Description;

/// One channel of the chat panel, and the typed texts that go to it.
struct ChannelInfo {
    static void describe(Description<ChannelInfo>& type);

    std::string channel;        ///< Joined only if it begins with '#'.
    std::string password;       ///< The channel's key, if it has one.
    std::string command;        ///< The prefix that routes a text here; empty takes all that do not begin with '/'.
    std::string identifierOut;  ///< Follows the sender in the player's own lines.
    std::string identifierIn;   ///< Follows the sender in received lines.
    Color color;
    std::string storedAs;  ///< The preference from which `channel` is taken when the chat starts.
};

}  // namespace korvane
