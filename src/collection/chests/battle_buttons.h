#pragma once

#include "engine/scene/component.h"

namespace korvane {

/// The battle button, which first looks whether there is a slot for the winner's chest.
class chestSpace final : public Component {
public:
    static void describe(Description<chestSpace>& type);

    void checkBattle();

private:
    Ref<Object> battleMessage;
    Ref<Object> noSpaceMessage;
};

/// The button to battle all the same.
class goBattle final : public Component {
public:
    static void describe(Description<goBattle>& type);

    void battle();
};

}  // namespace korvane
