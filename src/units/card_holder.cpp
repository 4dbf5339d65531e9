#include "units/card_holder.h"

#include "account/account.h"
#include "account/kept_state.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/contract.h"

namespace korvane {
namespace {

/// The face of the one spell that rolls off from where it is put, and so is placed like a troop.
constexpr std::string_view rollingSpell = "tumbleweed";

/// A card's key is the name of its holder's template, and the first part of the names of its other templates.
std::string_view cardKeyOf(const TemplateRef& card) {
    return std::string_view(card.name()).substr(0, card.name().find('-'));
}

}  // namespace

void infoHolder::describe(Description<infoHolder>& type) {
    type.field("cardFace", &infoHolder::cardFace).required();
    type.field("ghost", &infoHolder::ghost).required();
    type.field("elixirCost", &infoHolder::elixirCost).required();
    type.field("ismagic", &infoHolder::ismagic);
}

void infoHolder::countChilds() {
    const auto living = std::ranges::count_if(object().children(), [](auto& unit) { return !unit->beingRemoved(); });
    if (living <= 1 || object().tag() == tags::building) object().remove();
}

bool infoHolder::reachesAnywhere() const {
    return ismagic && cardFace.name() != rollingSpell;
}

Object& createCard(Application& app, const TemplateRef& card, Vec3 position, Quat rotation) {
    const int level = KeptState::Instance(app).cardsLevel.at(Account::of(app.scene()).getCardIndex(cardKeyOf(card)));
    return app.service<Rooms>().create(card, position, rotation, level);
}

}  // namespace korvane
