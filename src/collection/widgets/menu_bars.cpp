/*
 * Keeps three parts of the menu in step with state held elsewhere: the page in view, the failures
 * of the save queue and the player's experience. Each component asks for that state anew in every
 * frame, so nobody has to notify it of a change.
 */
#include "collection/widgets/menu_bars.h"

#include "account/account.h"
#include "account/save_queue.h"
#include "collection/widgets/page_snap.h"
#include "engine/scene/description.h"
#include "engine/ui/slider.h"
#include "rules/progression.h"

namespace korvane {
namespace {

constexpr float raisedScale = 1.35F;
constexpr float growthRate = 16;  // Per second.

}  // namespace

void PageTab::describe(Description<PageTab>& type) {
    type.field("pages", &PageTab::pages).required();
    type.field("page", &PageTab::page);
    type.field("highlight", &PageTab::highlight).required();
    type.field("icon", &PageTab::icon).required();
}

void PageTab::onFrame() {
    const bool inView = pages->currentCell() == page;
    highlight->setShown(inView);
    // At 60 frames a second the icon covers about 0.27 of the remaining way per frame. The cap
    // matters for frames longer than 1/16 second, which would carry it past its target.
    const float share = std::min(growthRate * clock().delta(), 1.F);
    icon->setLocalScale(Vec3(blend(icon->localScale().x, inView ? raisedScale : 1.F, share)));
}

void SavesWaiting::describe(Description<SavesWaiting>& type) {
    type.field("notice", &SavesWaiting::notice).required();
}

void SavesWaiting::onLateFrame() {
    notice->setShown(service<SaveQueue>().failures() > 0);
}

void ExperienceBar::onLateFrame() {
    const Account& gm = Account::of(scene());
    const int from = rules::experienceToLeave(gm.playerLevel - 1);
    const int to = rules::experienceToLeave(gm.playerLevel);
    // The bar spans the thresholds of the previous and the current level: from 100 to 300, an
    // experience of 150 fills a quarter. Where the threshold does not rise the bar is full, which
    // also avoids dividing by zero.
    const float share = to > from ? static_cast<float>(gm.experience - from) / static_cast<float>(to - from) : 1;
    // Until the record has been applied, the bar stays empty.
    get<Slider>()->setValue(gm.recordApplied ? share : 0);
}

}  // namespace korvane
