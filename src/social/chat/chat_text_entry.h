#pragma once

#include <string>

#include "engine/scene/component.h"

namespace korvane {

/// What an entry of the chat list is about. The panel fills it before the entry starts.
class ChatTextEntry final : public Component {
public:
    enum class Origin { Own, Channel, Private };

    static void describe(Description<ChatTextEntry>& type);

    /// Empty for news of the connection. The echo of the player's own whisper names its recipient.
    std::string sender;
    /// These three are set for requests and donations only.
    std::string card;
    std::string message;
    Origin origin = Origin::Channel;
};

}  // namespace korvane
