/*
 * Turns a finished edit of the chat field into a submission. ChatInput hears onEndEdit, submits if
 * one of `keys` is pressed at that moment, and leaves a flag that the late frame uses to give the
 * field its focus back. chatinputc is the way in for other screens, and its senders all pass
 * through sendMsg.
 */
#include "social/chat/chat_input.h"

#include "engine/input/input.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "social/chat/clan_chat.h"

namespace korvane {

void ChatInput::describe(Description<ChatInput>& type) {
    type.field("keys", &ChatInput::keys);
}

void ChatInput::onCreate() {
    // The handler gets its own copy of the text, because OnSubmit rewrites this same field while
    // the text is still in use.
    get<TextField>()->onEndEdit.listen(*this, [this] { OnEndEdit(std::string(get<TextField>()->text())); });
}

void ChatInput::OnEndEdit(const std::string& s) {
    for (const std::string& key : keys) {
        if (!service<Input>().keyPressed(key)) continue;
        object().parent()->get<clanchat>()->OnSubmit(s);
        justSubmitted = true;
    }
}

void ChatInput::onLateFrame() {
    // The player can type straight on.
    if (std::exchange(justSubmitted, false)) get<TextField>()->focus();
}

void chatinputc::describe(Description<chatinputc>& type) {
    type.field("chatpanel", &chatinputc::chatpanel).required();
    type.method("sendMsgOriginal", &chatinputc::sendMsgOriginal);
}

chatinputc& chatinputc::of(const Scene& scene) {
    return *scene.findByTag<chatinputc>(tag);
}

void chatinputc::sendMsg(const std::string& s) {
    chatpanel->OnSubmit(s);
}

void chatinputc::sendWhisper(const std::string& s) {
    log().info("{}", s);
    sendMsg(s);
}

void chatinputc::sendMsgOriginal(Ref<Object> t) {
    sendMsg(std::string(t->get<Label>()->text()));
}

}  // namespace korvane
