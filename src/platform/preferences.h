#pragma once

#include <string>
#include <string_view>

#include "engine/scene/service.h"
#include "platform/storage/seal.h"
#include "platform/storage/value_file.h"

namespace korvane {

/// Values in the profile folder. What changes during a frame is written at its end.
class StoredValues : public Service, public ValueFile {
public:
    using ValueFile::ValueFile;

private:
    void endFrame() override { save(); }
    void quit() override { save(); }
};

/// What the device remembers of its player: the name, the language, the deck.
class Preferences final : public StoredValues {
public:
    Preferences(const Path& profileFolder, const Log& log, Seal seal)
        : StoredValues(profileFolder / "preferences.json", log), seal(std::move(seal)) {}

    /// For credentials, which are stored sealed. Never log or show one.
    std::string secret(std::string_view key) const { return seal.open(text(key)); }
    void setSecret(std::string_view key, std::string_view value) { setText(key, seal.close(value)); }

private:
    Seal seal;
};

/// The device's own copy of currency amounts, by name.
class LocalBalances final : public StoredValues {
public:
    static constexpr std::string_view gems = "gems";
    static constexpr std::string_view coins = "coins";

    LocalBalances(const Path& profileFolder, const Log& log) : StoredValues(profileFolder / "balances.json", log) {}
};

}  // namespace korvane
