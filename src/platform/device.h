#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "engine/scene/service.h"

namespace korvane {

class Seal;

enum class Connectivity { Connected, Disconnected, NoNetwork };

/// The machine that the game runs on, as one profile sees it.
class Device final : public Service {
public:
    Device(Path profileFolder, Log log, const Seal& seal, bool hasBrowser);

    bool isAndroid = false;
    Connectivity connectivity = Connectivity::Connected;

    /// Where the game may keep files of its own.
    const Path& dataFolder() const { return folder; }
    /// Made up once. The server knows this device by it: never log or show it.
    const std::string& credential() const { return ownCredential; }

    /// Shows an http or https address in the player's browser. Anything else is refused with a line in the log.
    void openAddress(const std::string& address);
    /// All that were accepted, also where there is no browser.
    const std::vector<std::string>& openedAddresses() const { return opened; }

private:
    Path folder;
    Log log;
    std::string ownCredential;
    bool hasBrowser;
    std::vector<std::string> opened;
};

bool isWebAddress(std::string_view address);

}  // namespace korvane
