#pragma once

#include <array>

#include "engine/scene/component.h"
#include "platform/dialogs.h"

namespace korvane {

class Button;
class Label;

/// Shows the first waiting alert of the `Dialogs`.
class AlertBox final : public Component {
public:
    static void describe(Description<AlertBox>& type);

private:
    void onCreate() override;
    void dismiss() { service<Dialogs>().dismiss(); }

    Ref<Label> title;
    Ref<Label> text;
    std::array<Ref<Button>, Alert::mostButtons> buttons;
};

}  // namespace korvane
