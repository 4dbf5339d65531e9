#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace korvane {

class Lang;

/// Loads the string table, and switches the language.
class changeLang final : public Component {
public:
    static void describe(Description<changeLang>& type);

    Lang& LMan() const;
    /// Restarts the game, which builds every scene anew in that language.
    void setLang(std::string selectedLang);

private:
    void onEnable() override;
};

/// A panel about one card. The `langSet` labels inside it take their keys from that card.
class CardPanel {
public:
    struct Keys {
        std::string card, rarity, targets;
    };

    /// Empty while it shows no card.
    virtual std::optional<Keys> shownCard() const = 0;

protected:
    ~CardPanel() = default;
};

/// Fills its object's label from the string table.
class langSet final : public Component {
public:
    static void describe(Description<langSet>& type);

    void TextSetter();

private:
    void onStart() override { TextSetter(); }
    /// Empty for a label about a card while there is none.
    std::optional<std::string> currentKey() const;

    std::string key;  ///< The object's name, if left out.
};

}  // namespace korvane
