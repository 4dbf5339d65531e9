/*
 * Shows an ad card and reports how it ended. A skip, the full time or a scene load all lead to the
 * card's removal, and onRemove() posts the one result to the callback.
 */
#include "platform/ads/ad_network.h"

#include "engine/scene/description.h"
#include "engine/ui/slider.h"

namespace korvane {

void AdNetwork::show(std::string_view placement, std::function<void(AdResult)> onResult) {
    if (!isReady(placement)) return app.post([onResult] { onResult(AdResult::Failed); });
    card = app.scene().create(app.scene().templateNamed("ad-card"));
    card->get<AdCard>()->onResult = std::move(onResult);
}

void AdCard::describe(Description<AdCard>& type) {
    type.field("progress", &AdCard::progress).required();
    type.method("skip", &AdCard::skip);
}

void AdCard::onFrame() {
    progress->setValue(progress->value() + clock().delta());
    if (progress->value() >= progress->max()) end(AdResult::Finished);
}

void AdCard::end(AdResult outcome) {
    // The first outcome stands: a card that is already on its way out keeps its result.
    if (object().beingRemoved()) return;
    result = outcome;
    object().remove();
}

void AdCard::onRemove() {
    app().post([onResult = std::move(onResult), result = result] { onResult(result); });
}

}  // namespace korvane
