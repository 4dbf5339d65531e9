#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/template_ref.h"
#include "platform/http/http.h"

namespace korvane {

class Button;
class Label;
class Picture;

/// Whether this player has asked the clan for the card: since the game started, or as their last request before.
bool hasRequested(Application& app, const std::string& card);

/// The picker of a card to ask the clan for.
class requestManager final : public Component {
public:
    static void describe(Description<requestManager>& type);

    /// `go` is a card of the picker.
    void sendRequest(const Object& go);
    void clean();

private:
    void onEnable() override;
    void addCard(const std::string& key);
    Request exec(const std::string& cardRequested) const;

    Ref<Object> parent;
    Ref<Object> request_Div;
    TemplateRef cardTemplate;
    std::string _uUpdateDonations;
    std::string hash;
};

/// A request in the chat list. Only the requester's own copy sees the donations, and goes when they are complete.
class requestEntry final : public Component {
public:
    static void describe(Description<requestEntry>& type);
    static std::string nameFor(const std::string& card) { return card + "requested"; }

    /// Whether this player could give to it right now.
    bool acceptsDonation() const;
    bool isOwn() const;

    std::string _name;  ///< The requester's nick.
    std::string cardName;
    int cardHas = 0;

private:
    void onStart() override;
    void onLateFrame() override;

    Ref<Label> _nameText, cardTitle, cardReceived, cardReceivedMax, cardAvailable;
    Ref<Picture> cardImage;
    Ref<Object> rareFrame;
    Ref<Object> slider;
    Ref<Button> button;
    std::string Rare;  ///< The rarity that asks for `caseRare` copies; any other asks for `caseCommon`.
    int caseRare = 0;
    int caseCommon = 0;
    int cardMax = 0;
};

}  // namespace korvane
