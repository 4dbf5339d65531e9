// How the chat panel lists a line. Whatever comes from another player is shown literally.
#include "account/game_tables.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "social/card_requests.h"
#include "social/chat/clan_chat.h"

namespace korvane {
namespace {

/// The list is laid out by then.
constexpr double scrollDelay = 0.1;
/// More than a player scrolls back through, and few enough that no flood of lines can fill the memory.
constexpr std::size_t mostEntries = 100;

std::string colored(Color color, std::string_view markup) {
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.F, 1.F) * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a), markup);
}

/// A request or a whisper, read as "SENDER,WORDS,CARD".
struct CardLine {
    std::string content() const { return sender + "," + identifier + message; }
    std::string card() const {
        const auto parts = split(content(), ',');
        return parts.size() > 2 ? parts[2] : "";
    }
    void operator()(ChatTextEntry& entry) const {
        entry.sender = sender;
        entry.card = card();
        entry.message = message;
        entry.origin = origin;
    }

    std::string identifier, sender, message;
    ChatTextEntry::Origin origin;
};

}  // namespace

void ChatTextEntry::describe(Description<ChatTextEntry>& type) {
    type.state("sender", &ChatTextEntry::sender);
    type.state("card", &ChatTextEntry::card);
}

void clanchat::add_msg(Text identifier, Text sender, Text msg, Color col) {
    const auto line = fmt::format("<b>{}</b>{}: {}", literally(sender), identifier, literally(msg));
    addEntry(textTemplate, colored(col, line), [&](ChatTextEntry& entry) { entry.sender = sender; });
}

void clanchat::add_msg_info(Text msg) {
    addEntry(textTemplate, colored(colorINFO, "<i>" + literally(msg) + "</i>"), [](ChatTextEntry&) {});
}

void clanchat::add_msg2(Text identifier, Text sender, Text msg, Origin origin) {
    const CardLine line{identifier, sender, msg, origin};
    if (service<GameTables>().catalogue.indexOf(line.card()))
        addEntry(requestTemplate, literally(line.content()), line);
}

void clanchat::add_msg3(Text identifier, Text sender, Text msg, Origin origin) {
    addEntry(sendTemplate, "", CardLine{identifier, sender, msg, origin});
}

void clanchat::addEntry(const TemplateRef& kind, Text markup, const std::function<void(ChatTextEntry&)>& fill) {
    const auto prepare = [&](Object& entry) {
        fill(*entry.get<ChatTextEntry>());
        entry.getInChildren<Label>()->setText(markup);
    };
    const Ref<Object> entry = scene().create(kind, {.parent = textTemplateParent, .prepare = prepare});
    if (const auto button = entry->get<Button>()) button->onClick.listen(*this, [=, this] { OnTextClick(entry); });
    // However much the others say, the list keeps only the newest.
    shown.push_back(entry);
    while (shown.size() > mostEntries) {
        if (shown.front()) shown.front()->remove();
        shown.pop_front();
    }
    after("AutoScroll", scrollDelay);
}

void clanchat::removeRequestsOf(Text nick) {
    for (const auto& entry : textTemplateParent->children()) {
        if (entry->get<requestEntry>() && entry->get<ChatTextEntry>()->sender == nick) entry->remove();
    }
}

void clanchat::AutoScroll() {
    scroll->setPosition(0);
}

}  // namespace korvane
