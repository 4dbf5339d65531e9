/*
 * Keeps the string table on the stored language and fills labels from it. changeLang loads the
 * table when enabled, and langSet looks up its label's text on start, with a key that is either
 * its own or built from the card its panel shows.
 */
#include "account/localisation.h"

#include "account/language.h"
#include "account/preference_keys.h"
#include "account/scenes.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

/// A label of a card panel whose key is one of the card's words and a suffix.
struct CardLabel {
    std::string_view name;
    // Selects which of the three words in Keys forms the key.
    std::string CardPanel::Keys::*word;
    const char* suffix = "";
};

constexpr CardLabel cardLabels[] = {
    {"troop_description", &CardPanel::Keys::card},      {"troop_extra", &CardPanel::Keys::card, "qty"},
    {"cardTittleName", &CardPanel::Keys::card, "Name"}, {"cardquality", &CardPanel::Keys::rarity},
    {"trooptype", &CardPanel::Keys::targets},           {"troop_target", &CardPanel::Keys::targets},
};

}  // namespace

void changeLang::describe(Description<changeLang>& type) {
    type.method("setLang", &changeLang::setLang);
}

Lang& changeLang::LMan() const {
    return service<Lang>();
}

void changeLang::onEnable() {
    chooseDefaultLanguage(app());
    LMan().setLanguage(service<Preferences>().text(preference::language));
}

void changeLang::setLang(std::string selectedLang) {
    // The table switches first because the next line moves the string away. The preference must be
    // stored before the scene loads, since onEnable reads it.
    LMan().setLanguage(selectedLang);
    service<Preferences>().setText(preference::language, std::move(selectedLang));
    scene().load(scenes::boot);
}

void langSet::describe(Description<langSet>& type) {
    type.field("key", &langSet::key);
    type.method("TextSetter", &langSet::TextSetter);
}

void langSet::TextSetter() {
    // With no card shown, the label keeps the text it has.
    if (const auto current = currentKey()) get<Label>()->setText(tableText(app(), *current));
}

std::optional<std::string> langSet::currentKey() const {
    const std::string& name = key.empty() ? object().name() : key;
    const auto label = std::ranges::find(cardLabels, name, &CardLabel::name);
    const auto panel = label == std::end(cardLabels) ? nullptr : object().getInParents<CardPanel>();
    // Names outside cardLabels, and listed names without a CardPanel above them, serve as the key
    // unchanged.
    if (!panel) return name;

    const auto card = panel->shownCard();
    // For a card word "knight", the label "cardTittleName" gives the key "knightName".
    return card ? std::optional(*card.*label->word + label->suffix) : std::nullopt;
}

}  // namespace korvane
