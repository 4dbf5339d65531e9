#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;

/// What each kind of chest holds in a chosen arena.
class arenaProfiles final : public Component {
public:
    static void describe(Description<arenaProfiles>& type);

    /// A number that is no arena's changes no label.
    void getLevel(int level);

private:
    void onEnable() override { fill(); }
    void fill() const;

    int arlevel = 1;
    Ref<Label> arenaLevel;
    Ref<Label> trophyBand;
    Ref<Picture> picture;
    std::array<Ref<Label>, 6> cards, coins;  ///< By kind of chest.
    std::vector<Ref<Object>> marks;          ///< By arena; the chosen one's is shown.
};

}  // namespace korvane
