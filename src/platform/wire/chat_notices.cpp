#include "platform/wire/chat_notices.h"

#include <array>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::wire::chat {
namespace {

using Outcome = DonationNotice::Outcome;

constexpr std::string_view givenWord = "donated";
constexpr std::string_view refusedWord = "undonated";
constexpr std::array<std::pair<Outcome, std::string_view>, 4> reasons{
    {{Outcome::away, "away"}, {Outcome::closed, "closed"}, {Outcome::unheld, "unheld"}, {Outcome::busy, "busy"}}};

}  // namespace

std::string noticeText(const DonationNotice& notice) {
    if (notice.outcome == Outcome::given) return fmt::format("{},{},{}", givenWord, notice.card, notice.requester);
    const auto reason = std::ranges::find(reasons, notice.outcome, &std::pair<Outcome, std::string_view>::first);
    return fmt::format("{},{},{},{}", refusedWord, notice.card, notice.requester, reason->second);
}

std::optional<DonationNotice> parseDonationNotice(std::string_view text) {
    const auto words = split(text, ',');
    const auto empty = std::ranges::any_of(words, [](const std::string& word) { return word.empty(); });
    if (empty || words.size() < 3) return std::nullopt;
    if (words[0] == givenWord && words.size() == 3) return DonationNotice{words[1], words[2], Outcome::given};
    if (words[0] != refusedWord || words.size() != 4) return std::nullopt;
    const auto reason = std::ranges::find(reasons, words[3], &std::pair<Outcome, std::string_view>::second);
    if (reason == reasons.end()) return std::nullopt;
    return DonationNotice{words[1], words[2], reason->first};
}

}  // namespace korvane::wire::chat
