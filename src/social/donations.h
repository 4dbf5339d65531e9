#pragma once

#include <string>

#include "engine/scene/component.h"
#include "rules/clans.h"

namespace korvane {

class Application;
class ChatTextEntry;
class Label;
class requestEntry;

using rules::copiesGiven;
using rules::copiesReceived;

/// Copies of the card that donations which the chat has not yet answered will take. They stay the player's until the
/// chat says that the donation has reached the requester, so that nobody pays for one that went nowhere.
int promisedCopies(Application& app, const std::string& card);
/// The chat has answered a donation of the card, or never will.
void keepPromise(Application& app, const std::string& card);
void forgetPromises(Application& app);

/// The donate button of a request.
class requestSender final : public Component {
public:
    static void describe(Description<requestSender>& type);

    void sendRequest();

private:
    Ref<requestEntry> parent;
    std::string texto;  ///< The chat's whisper command.
};

/// A whisper in the chat list. If it donates a card that this player asked for, the card is credited; if the chat
/// says that this player's donation has arrived, its copies are given.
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
