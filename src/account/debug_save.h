#pragma once

#include <array>
#include <string>

#include "base/files.h"
#include "engine/scene/component.h"

namespace korvane {

/// The record of the debug save file.
struct Game {
    std::string savegameName;
    std::string testString;
    std::array<std::string, 8> cards;
};

/// Keeps one `Game` in the device's data folder, in plain text.
class SaveLoadd final : public Service {
public:
    explicit SaveLoadd(Application& app) : app(app) {}

    void Save(const Game& saveGame) const;
    /// Without a file, `loadedGame` stays as it is.
    void Load();

    Game loadedGame;

private:
    Path file() const;

    Application& app;
};

/// Three plain controls that try the debug save file.
class EncryptTest final : public Component {
private:
    void onFrame() override;

    std::string text;
};

}  // namespace korvane
