/*
 * Edits a UTF-8 string from key and text events while the object is selected. Typing goes through
 * `insert`, which filters it, and keys through `pressKey`; both change the text by `replace`,
 * which ends in `moveCaret`, where the label and placeholder are brought up to date. Offsets are
 * in bytes and must stand at the start of a letter, here a code point, so steps go through
 * `letterAfter` and `letterBefore`.
 */
#include "engine/ui/text_field.h"

#include "engine/input/input.h"
#include "engine/scene/description.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

bool startsLetter(char byte) {
    // The later bytes of a UTF-8 letter have 10 as their top bits.
    return (byte & 0xC0) != 0x80;
}

std::size_t letterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsLetter));
}

// In "éa", where the first letter has two bytes, 0 leads to 2. The end stays the end.
std::size_t letterAfter(std::string_view text, std::size_t offset) {
    while (offset < text.size() && ++offset < text.size() && !startsLetter(text[offset])) continue;
    return offset;
}

std::size_t letterBefore(std::string_view text, std::size_t offset) {
    while (offset > 0 && !startsLetter(text[--offset])) continue;
    return offset;
}

// `letter` must not be empty.
bool isControl(std::string_view letter) {
    return static_cast<unsigned char>(letter[0]) < ' ' || letter[0] == '\x7f';
}

}  // namespace

void TextField::describe(Description<TextField>& type) {
    type.field("label", &TextField::label).required();
    type.field("placeholder", &TextField::placeholder);
    type.field("text", &TextField::value);
    type.field("limit", &TextField::limit);
    type.field("allowed", &TextField::allowed);
    type.field("masked", &TextField::masked);
    type.field("multiline", &TextField::multiline);
    type.field("interactable", &TextField::interactable);
    type.field("holdsKeyboard", &TextField::holdsKeyboard);
    type.field("onChange", &TextField::onChange);
    type.field("onRefuse", &TextField::onRefuse);
    type.field("onSubmit", &TextField::onSubmit);
    type.field("onEndEdit", &TextField::onEndEdit);
    type.method("setText", &TextField::setText);
    type.method("focus", &TextField::focus);
}

void TextField::setText(std::string text) {
    // Equal text leaves the caret alone and fires nothing. `limit` and `allowed` are not applied
    // here, only to what is typed.
    if (text != value) replace(0, value.size(), text);
}

void TextField::focus() {
    if (interactable) service<Interface>().select(object());
}

void TextField::moveCaretToEnd() {
    moveCaret(value.size());
}

void TextField::onFrame() {
    if (holdsKeyboard) focus();
    if (!focused) return;
    if (!interactable) return service<Interface>().select(nullptr);
    for (const auto& event : service<Input>().events()) {
        // A key can end the editing partway through the events; the rest are then not for this
        // field.
        if (!focused) break;
        const auto* key = std::get_if<Input::KeyEvent>(&event);
        if (key && key->down) pressKey(key->key);
        if (const auto* typed = std::get_if<Input::TextEvent>(&event)) insert(typed->text);
    }
}

void TextField::onDisable() {
    focused = false;
    if (label) label->caret.reset();
    // Lets go of the selection only if it is this object's, so another object stays selected.
    if (service<Interface>().selected() == Ref<Object>(object())) service<Interface>().select(nullptr);
}

void TextField::style(Brush& brush) {
    if (!interactable) brush.grey = true;
    brush.clipTo(brush.area);
}

void TextField::onPointerDown(Vec2 point) {
    // A masked label shows asterisks, whose offsets do not match the bytes of the value, so the
    // caret goes to the end.
    moveCaret(masked ? value.size() : label->offsetAt(point));
}

void TextField::onSelect() {
    focused = true;
    moveCaretToEnd();
}

void TextField::onDeselect() {
    // Cleared first, so that `moveCaret` takes the caret off the label.
    focused = false;
    moveCaretToEnd();
    onEndEdit();
}

void TextField::insert(std::string_view typed) {
    // The steps below rely on whole letters, so malformed input is dropped entirely.
    if (!isUtf8(typed)) return;
    std::string accepted;
    bool refused = false;
    std::size_t count = letterCount(value);
    // With a limit of 5 and 4 letters present, typing "ab" adds the "a". The "b" is dropped
    // without `onRefuse`.
    while (!typed.empty() && (limit <= 0 || std::cmp_less(count, limit))) {
        const std::string_view letter = typed.substr(0, letterAfter(typed, 0));
        typed.remove_prefix(letter.size());
        // Control characters are skipped silently. A line break in a multiline field still has to
        // pass `allowed`.
        if (isControl(letter) && !(multiline && letter == "\n")) continue;
        if (!allowed.empty() && allowed.find(letter) == std::string::npos) {
            refused = true;
            continue;
        }
        accepted += letter;
        ++count;
    }
    // One replacement for the whole input, so `onChange` fires once however many letters came.
    if (!accepted.empty()) replace(caret, caret, accepted);
    if (refused) onRefuse();
}

void TextField::pressKey(std::string_view key) {
    const bool enters = key == "return" || key == "keypad enter";
    // With the caret at the end of "aé", bytes 1 to 3 go and the caret lands on 1.
    if (key == "backspace" && caret > 0) replace(letterBefore(value, caret), caret, "");
    if (key == "delete" && caret < value.size()) replace(caret, letterAfter(value, caret), "");
    if (key == "left") moveCaret(letterBefore(value, caret));
    if (key == "right") moveCaret(letterAfter(value, caret));
    if (key == "home") moveCaret(0);
    if (key == "end") moveCaretToEnd();
    if (enters && multiline) return insert("\n");
    if (enters) onSubmit();
    // Listeners of `onSubmit` may have ended the editing already, and a selection they made must
    // not be cleared.
    if (focused && (enters || key == "escape")) service<Interface>().select(nullptr);
}

void TextField::replace(std::size_t from, std::size_t to, std::string_view text) {
    value.replace(from, to - from, text);
    moveCaret(from + text.size());
    // Last, so that listeners find the value, caret and label already changed.
    onChange();
}

void TextField::moveCaret(std::size_t offset) {
    caret = offset;
    // Typed text is shown as it stands, not read as markup.
    label->textStyle.markup = false;
    label->setText(masked ? std::string(letterCount(value), '*') : value);
    label->caret.reset();
    // An asterisk is one byte, so the number of letters before the caret is its offset in the
    // masked label: byte 3 of "aéb" becomes 2.
    if (focused) label->caret = masked ? letterCount(std::string_view(value).substr(0, caret)) : caret;
    if (placeholder) placeholder->setShown(value.empty());
}

}  // namespace korvane
