/*
 * Runs a countdown in two parts: onFrame lowers the time, and a routine redraws the label five
 * times a second and acts once the time is up.
 */
#include "collection/widgets/count_down.h"

#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr double refreshPeriod = 0.2;
constexpr std::string_view shopOffers[] = {"deckCard1Store", "deckCard2Store", "deckCard3Store"};

}  // namespace

std::string clockText(double seconds) {
    const auto whole = static_cast<int>(seconds);
    // 93800 seconds are 26:03:20, shown as "02:03:20".
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

void CountDown::describe(Description<CountDown>& type) {
    type.field("text", &CountDown::text).required();
    type.field("textFree", &CountDown::textFree);
    type.field("ifCards", &CountDown::ifCards);
    type.field("onZero", &CountDown::onZero);
    type.state("timeLeft", &CountDown::timeLeft);
}

void CountDown::startTimer(double from) {
    constexpr double longest = 1e9;  // The backend names the time, and its whole seconds must fit an int.
    timeLeft = std::min(from, longest);
    // A routine still running picks up the new time by itself; a second one would reach zero
    // twice.
    if (refreshing.done()) refreshing = start(refresh());
}

void CountDown::stopTimer() {
    timeLeft = 0;
    text->setText("");
    // Without this the routine would wake, find no time left and call reachZero().
    refreshing.stop();
}

void CountDown::onFrame() {
    if (timeLeft > 0) timeLeft -= clock().delta();
}

Routine CountDown::refresh() {
    // A start at 0 or below skips the loop and reaches zero at once.
    while (timeLeft > 0) {
        text->setText(clockText(timeLeft));
        co_await seconds(refreshPeriod);
    }
    reachZero();
}

void CountDown::reachZero() {
    if (ifCards) {
        for (const std::string_view offer : shopOffers) scene().find(offer)->send("ResetMe");
    }
    if (textFree) {
        textFree->setText(inLanguage(app(), "Open Chest", "Abrir cofre"));
        text->setText("");
    }
    onZero();
}

}  // namespace korvane
