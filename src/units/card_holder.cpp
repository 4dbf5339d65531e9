#include "units/card_holder.h"

#include "account/game_manager.h"
#include "account/global_control.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/contract.h"

namespace korvane {
namespace {

/// The face of the one spell that rolls off from where it is put, and so is placed like a troop.
constexpr std::string_view rollingSpell = "tumbleweed";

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

Object& createCard(Application& app, const TemplateRef& card, Vec3 position) {
    const int level =
        GlobalControl::Instance(app).cardsLevel.at(GameManager::of(app.scene()).getCardIndex(card.name()));
    return app.service<Rooms>().create(card, position, glm::identity<Quat>(), level);
}

}  // namespace korvane
