#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"
#include "rules/chests.h"

namespace korvane {

class Label;

/// The chest that ten crowns open.
class crownChest final : public Component {
public:
    static void describe(Description<crownChest>& type);

    /// For the login.
    void resume(float crowns);
    void getChest();

    float cardHas = 0;  ///< Crowns, kept between none and enough.

private:
    void onCreate() override;
    void onLateFrame() override;
    bool isFull() const { return cardHas >= rules::crownsPerCrownChest; }

    float cardMax = rules::crownsPerCrownChest;
    Ref<Object> slider;  ///< Scaled in x by the share that is collected.
    Ref<Label> qtyHas, qtyMax;
    Ref<Object> whenReady;
    TemplateRef crownCvs;
};

}  // namespace korvane
