#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "engine/scene/service.h"

namespace korvane {

class Application;
class Input;

/// The axes and buttons of tables/controls.yaml, worked by their keys or by controls on the screen.
/// A name that is not in the table throws.
class Controls final : public Service {
public:
    explicit Controls(Application& app);

    /// From -1 to 1.
    float axis(std::string_view name);
    /// In this frame.
    bool pressed(std::string_view button);
    bool held(std::string_view button);
    bool released(std::string_view button);

    /// These hold until they are set again.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool down);

private:
    using Keys = std::vector<std::string>;

    struct Axis {
        Keys negative;
        Keys positive;
        float tilt = 0;
    };
    struct Switch {
        Keys keys;
        bool down = false;
        std::uint64_t changedInFrame = ~0ULL;
    };

    bool any(const Keys& keys, bool (Input::*test)(std::string_view) const) const;
    bool justChanged(const Switch& button) const;

    Application& app;
    const Input& input;
    TextMap<Axis> axes;
    TextMap<Switch> buttons;
};

}  // namespace korvane
