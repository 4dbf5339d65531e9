/*
 * Fetches what a chest holds from the backend and keeps it until a reveal takes it. calcCards
 * drops the old contents and starts exec, which posts the kind, parses the reply and stores the
 * result. confirmContents then gates the opening, and take() empties the store again. Derived
 * fetchers supply the kind and can react to an arrival through onContents.
 */
#include "collection/chests/chest_contents.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/preference_keys.h"
#include "collection/chests/chest_slot.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "platform/preferences.h"
#include "rules/chests.h"
#include "rules/reward.h"

namespace korvane {
namespace {

// Piece 0 holds the coins, and piece 1 is skipped unread.
constexpr std::size_t firstCardPiece = 2;

}  // namespace

Result<ChestContents> parseChestContents(std::string_view reply) {
    std::vector<std::string> pieces = split(reply, ',');
    // For "120,x,cardArchers_4," this leaves "120", "x" and "cardArchers_4", so the loop below
    // reads one stack of 4 copies.
    pieces.pop_back();
    const auto coins = pieces.empty() ? std::nullopt : rules::parseReward(pieces[0]);
    if (!coins) return Failure{"it names no coins"};

    ChestContents contents{.coins = *coins};
    for (std::size_t piece = firstCardPiece; piece < pieces.size(); ++piece) {
        const std::vector<std::string> parts = split(pieces[piece], '_');
        const auto copies = parts.size() < 2 ? std::nullopt : rules::parseReward(parts[1]);
        if (!copies) return Failure{"a card has no count"};
        contents.stacks.push_back({parts[0], *copies});
    }
    return contents;
}

void ContentsFetcher::describe(Description<ContentsFetcher>& type) {
    type.field("hash", &ContentsFetcher::hash).required();
    type.field("uLogin", &ContentsFetcher::uLogin).required();
    type.field("stuckMessage", &ContentsFetcher::stuckMessage);
    type.method("calcCards", &ContentsFetcher::calcCards);
    type.method("confirmContents", &ContentsFetcher::confirmContents);
    type.method("getMyCard", &ContentsFetcher::getMyCard);
}

void ContentsFetcher::calcCards() {
    contents.reset();
    // Without this, the late reply to an earlier request could fill in the contents after they
    // were reset for another chest.
    fetching.stop();
    if (rules::isEmptyChestSlot(kind())) return;
    cardsInside = rng().whole(2, 3);
    fetching = start(exec(kind()));
}

Routine ContentsFetcher::exec(std::string chestname) {
    const Request request = BackendForm(app(), hash, service<Preferences>().text(preference::playerName))
                                .add(rules::field::chestKind, chestname)
                                .post(uLogin);
    co_await request;

    if (const auto parsed = parseChestContents(request.text())) {
        contents = *parsed;
        const rules::Catalogue& catalogue = Account::of(scene()).catalogue();
        // Has to come before the count, so that cardsInside matches the stacks that are left:
        // three stacks with one unknown card give 2. cardIndicatorSpecial indexes the stacks by
        // that number.
        std::erase_if(contents->stacks, [&](const auto& stack) { return !catalogue.indexOf(stack.card); });
        cardsInside = static_cast<int>(contents->stacks.size());
        onContents();
    } else {
        // The contents stay empty after a bad reply, so the next confirmContents fails and asks
        // again.
        log().warning("the contents of a chest did not arrive: {}", parsed.error());
    }
}

bool ContentsFetcher::confirmContents() {
    if (contents) return true;
    if (stuckMessage) stuckMessage->show();
    // A request that is still running is left alone, so that repeated taps do not keep restarting
    // it.
    if (fetching.done()) calcCards();
    return false;
}

void chestSpecial::describe(Description<chestSpecial>& type) {
    type.base<ContentsFetcher>();
    type.field("chestname", &chestSpecial::chestname);
    type.field("button", &chestSpecial::button);
}

std::string chestSpecial::kind() const {
    const auto slot = get<chestController>();
    return slot ? slot->typeofChest : chestname;
}

Routine chestSpecial::keepCR() {
    co_await seconds(1);
    if (button) button->interactable = true;
}

}  // namespace korvane
