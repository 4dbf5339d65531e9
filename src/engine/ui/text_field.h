#pragma once

#include <string>

#include "engine/scene/event.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace korvane {

class Label;

/// Takes the keyboard while its object is the selected one.
class TextField final : public Widget, public PressListener, public SelectionListener {
public:
    static void describe(Description<TextField>& type);

    int limit = 0;        ///< In letters; 0 for none.
    std::string allowed;  ///< The letters that can be typed; empty for all.
    bool masked = false;
    bool multiline = false;
    bool interactable = true;
    bool holdsKeyboard = false;  ///< Never needs a tap: for the only field of a screen.
    Event onChange;              ///< By typing or by `setText`.
    Event onRefuse;              ///< A letter was typed that is not `allowed`, and left out.
    Event onSubmit;              ///< By the return key, just before `onEndEdit`.
    Event onEndEdit;             ///< However the field is left.

    const std::string& text() const { return value; }
    void setText(std::string text);
    bool editing() const { return focused; }
    /// Selects it, as a tap does.
    void focus();
    void moveCaretToEnd();

private:
    void onCreate() override { moveCaretToEnd(); }
    void onFrame() override;
    void onDisable() override;
    void style(Brush& brush) override;
    bool takesPresses() const override { return interactable; }
    void onPointerDown(Vec2 point) override;
    void onSelect() override;
    void onDeselect() override;

    void insert(std::string_view typed);
    void pressKey(std::string_view key);
    void replace(std::size_t from, std::size_t to, std::string_view text);
    void moveCaret(std::size_t offset);

    Ref<Label> label;
    Ref<Object> placeholder;  ///< Shown while the field is empty.
    std::string value;
    std::size_t caret = 0;  ///< The first byte of a letter, or the end.
    bool focused = false;
};

}  // namespace korvane
