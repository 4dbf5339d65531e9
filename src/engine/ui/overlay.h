#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace korvane {

/// Immediate-mode widgets over everything else: each shows for as long as it is asked for in every frame.
/// A button's object is named by its text.
class Overlay final : public Service {
public:
    /// From the top left corner of a screen that is 540 by 960, or turned.
    struct Place {
        float x;
        float y;
        float width;
        float height;
    };

    explicit Overlay(Application& app) : app(app) {}

    void label(Place place, std::string text);
    /// Whether it was tapped in this frame.
    bool button(Place place, std::string text);
    /// Shows `text`, and changes it as the player types.
    void textArea(Place place, std::string& text);

private:
    struct Entry {
        std::string_view kind;
        Ref<Object> object;
        bool touched = false;  ///< Tapped or typed in since it was last asked for.
    };

    void endFrame() override;
    Entry& next(std::string_view kind, Place place);
    Object& make(std::string_view kind);

    Application& app;
    Ref<Object> canvas;
    std::vector<Entry> entries;  ///< In the order of the calls.
    std::size_t used = 0;
};

}  // namespace korvane
