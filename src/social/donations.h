#pragma once

#include <string>

#include "engine/scene/component.h"

namespace korvane {

class ChatTextEntry;
class Label;
class requestEntry;

/// A donation costs more than it brings.
constexpr int copiesGiven = 2;
constexpr int copiesReceived = 1;

/// The donate button of a request.
class requestSender final : public Component {
public:
    static void describe(Description<requestSender>& type);

    void sendRequest();

private:
    Ref<requestEntry> parent;
    std::string texto;  ///< The chat's whisper command.
};

/// A whisper in the chat list. If it donates a card that this player asked for, the card is credited.
class receiveCards final : public Component {
public:
    static void describe(Description<receiveCards>& type);

private:
    void onStart() override;
    void showWhisper(const ChatTextEntry& entry) const;
    void showDonation(const std::string& text) const;
    void credit(const std::string& card) const;

    Ref<Label> label;
    float lifespan = 0.5F;  ///< Of a donation, in seconds. Other whispers stay.
};

}  // namespace korvane
