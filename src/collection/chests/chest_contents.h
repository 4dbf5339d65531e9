#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "engine/scene/component.h"

namespace korvane {

class Button;

struct ChestContents {
    struct Stack {
        std::string card;
        int copies = 0;

        bool operator==(const Stack&) const = default;
    };

    int coins = 0;
    std::vector<Stack> stacks;

    bool operator==(const ChestContents&) const = default;
};

/// Reads "120,x,cardArchers_4,cardFireBall_1,", whole or not at all. What follows the last comma is dropped.
Result<ChestContents> parseChestContents(std::string_view reply);

/// Asks the backend what a chest holds before it is opened, so that opening it never waits.
class ContentsFetcher : public Component {
public:
    static void describe(Description<ContentsFetcher>& type);

    /// Forgets the contents that it has, and asks for new ones.
    void calcCards();
    /// Whether the chest can be opened. If not, this tells the player and asks again.
    bool confirmContents();
    /// Hands the contents over, once. Cards that the catalogue lacks are left out.
    ChestContents take() { return std::exchange(contents, std::nullopt).value(); }
    void getMyCard(std::string /*baseCard*/) {}

    int cardsInside = 0;  ///< How many different cards: a guess until the contents arrive.

private:
    /// "" for no chest.
    virtual std::string kind() const = 0;
    virtual void onContents() {}
    Routine exec(std::string chestname);

    std::string hash;
    std::string uLogin;
    Ref<Object> stuckMessage;
    std::optional<ChestContents> contents;
    RoutineHandle fetching;
};

/// The fetcher of a chest slot on the same object, or of a chest whose kind is fixed.
class chestSpecial final : public ContentsFetcher {
public:
    static void describe(Description<chestSpecial>& type);

private:
    std::string kind() const override;
    void onContents() override { start(keepCR()); }
    Routine keepCR();

    std::string chestname;  ///< The fixed kind.
    Ref<Button> button;     ///< Becomes pressable soon after the contents are in.
};

/// The free chest's fetcher, whose object is named after the kind.
class chestNormal final : public ContentsFetcher {
private:
    std::string kind() const override { return object().name(); }
};

}  // namespace korvane
