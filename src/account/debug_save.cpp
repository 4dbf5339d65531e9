/*
 * Writes and reads a single debug record as keyed texts in one file, and draws the controls that
 * try it. Save and Load both walk the record through forEachField, so they agree on the keys.
 * EncryptTest reaches them through the SaveLoadd service, where loadedGame keeps the last record
 * read.
 */
#include "account/debug_save.h"

#include "engine/ui/overlay.h"
#include "platform/device.h"
#include "platform/storage/value_file.h"

namespace korvane {
namespace {

/// Visits each field of a record with its key in the file.
void forEachField(auto& game, auto visit) {
    // The record is const when Save calls and writable when Load calls, so this one list of keys
    // serves both directions.
    visit("savegameName", game.savegameName);
    visit("testString", game.testString);
    // Keys count from 1 while the array counts from 0: cards[0] is "card1" and cards[7] is
    // "card8". Another numbering would no longer match files already written.
    for (std::size_t card = 0; card < game.cards.size(); ++card)
        visit(fmt::format("card{}", card + 1), game.cards[card]);
}

}  // namespace

void SaveLoadd::Save(const Game& saveGame) const {
    ValueFile values(file(), app.log());
    forEachField(saveGame, [&](std::string_view key, const std::string& value) { values.setText(key, value); });
    values.save();
    app.log().info("Saved Game: {}", saveGame.savegameName);
}

void SaveLoadd::Load() {
    const ValueFile values(file(), app.log());
    // This key stands for the whole record. Without it Load returns before it touches any field.
    if (!values.has("savegameName")) return;
    forEachField(loadedGame, [&](std::string_view key, std::string& value) { value = values.text(key); });
    app.log().info("Loaded Game: {}", loadedGame.savegameName);
}

Path SaveLoadd::file() const {
    return app.service<Device>().dataFolder() / "savedGames.qelvo";
}

void EncryptTest::onFrame() {
    auto& overlay = service<Overlay>();
    auto& saves = service<SaveLoadd>();

    overlay.textArea({0, 0, 200, 200}, text);
    if (overlay.button({0, 200, 100, 30}, "Save")) {
        saves.Save({"MySaveGame", "Hello!", {"1", "2", "3", "4", "5", "6", "7", "8"}});
    }
    if (overlay.button({100, 200, 100, 30}, "Load")) {
        // If the file holds no record, loadedGame is unchanged and the loop logs whatever cards it
        // held before.
        saves.Load();
        for (const std::string& card : saves.loadedGame.cards) log().info("{}", card);
    }
}

}  // namespace korvane
