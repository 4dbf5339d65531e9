#pragma once

#include <string>

#include "engine/content/asset.h"
#include "platform/rooms/room_view.h"

namespace korvane {

class Button;
class Label;
class Sound;

/// The result dialog. The first client to decide shows it on both, but its children stay hidden on each until that
/// client has a result of its own.
class winDialogue final : public RoomComponent {
public:
    struct Result {
        enum class Kind { Won, Lost, Drawn };

        Kind kind;
        std::string winner;
        std::string trophyChange;
        int ownCrowns;
        int enemyCrowns;
    };

    static void describe(Description<winDialogue>& type);

    void announce(const Result& result);

private:
    void onStart() override;
    void EnableMe(int /*viewid*/) { object().show(); }

    Ref<Button> closeBtn;
    Ref<Label> winTittle;
    Ref<Label> winName;
    Ref<Label> amtTrophies;
    Ref<Object> ownCrowns;  ///< One child of each of these two is shown for every crown.
    Ref<Object> enemyCrowns;
    Ref<Object> celebration;
    std::array<Asset<Sound>, 3> fanfares;  ///< By the result's kind.
    bool isTraining = false;
};

}  // namespace korvane
