/*
 * Ties the stored preferences to one player. Storing a different name first removes what was kept
 * for the previous one, and a clan's three chat channels are derived from its name and written
 * together.
 */
#include "account/preference_keys.h"

#include "account/game_tables.h"
#include "engine/scene/application.h"
#include "platform/preferences.h"
#include "rules/names.h"

namespace korvane {
namespace {

void forgetPlayer(Preferences& preferences, const rules::Catalogue& catalogue) {
    using namespace preference;
    // `alias`, `connected` and `language` are not in this list, so they outlive a change of
    // player.
    for (const auto key : {loginToken, clanName, mainChannel, requestChannel, whisperChannel, cardRequested}) {
        preferences.remove(key);
    }
    // Slots count from 0 and the stored keys from 1: slot 0 removes "deckCard1".
    for (int slot = 0; slot < rules::deckSize; ++slot) preferences.remove(deckCard(slot));
    for (const rules::Card& card : catalogue.cards()) preferences.remove(card.key);
}

}  // namespace

void storeClanChannels(Preferences& preferences, const std::string& clan) {
    const rules::ClanChannels channels = rules::clanChannels(clan);
    preferences.setText(preference::mainChannel, channels.main);
    preferences.setText(preference::requestChannel, channels.requests);
    preferences.setText(preference::whisperChannel, channels.whisper);
}

void storePlayer(Application& app, const std::string& name) {
    auto& preferences = app.service<Preferences>();
    // The comparison needs the old name, so it comes before the write below. Storing the same name
    // again removes nothing.
    if (preferences.text(preference::playerName) != name)
        forgetPlayer(preferences, app.service<GameTables>().catalogue);
    preferences.setText(preference::playerName, name);
}

}  // namespace korvane
