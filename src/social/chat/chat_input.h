#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace korvane {

class clanchat;

/// Submits its text field to the panel on the parent object when one of `keys` ends the editing.
class ChatInput final : public Component {
public:
    static void describe(Description<ChatInput>& type);

    void OnEndEdit(const std::string& s);

private:
    void onCreate() override;
    void onLateFrame() override;

    std::vector<std::string> keys{"return", "keypad enter"};
    bool justSubmitted = false;
};

/// Lets other screens submit a line as if the player had typed it.
class chatinputc final : public Component {
public:
    static constexpr std::string_view tag = "ChatPanel";

    static void describe(Description<chatinputc>& type);
    static chatinputc& of(const Scene& scene);

    void sendMsg(const std::string& s);
    void sendWhisper(const std::string& s);
    /// Submits the text of the label `t`.
    void sendMsgOriginal(Ref<Object> t);

    Ref<clanchat> chatpanel;
};

}  // namespace korvane
