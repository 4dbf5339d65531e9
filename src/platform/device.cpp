/*
 * Gives the device a credential that lasts between runs, and opens web addresses in the player's
 * browser. openAddress() checks an address with isWebAddress(), records it and only then tries the
 * browser.
 */
#include "platform/device.h"

#include <algorithm>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/seal.h"
#include "platform/storage/value_file.h"

namespace korvane {
namespace {

/// It has a file to itself, so that damage to the preferences does not cost the account.
std::string loadCredential(const Path& folder, const Log& log, const Seal& seal) {
    constexpr std::string_view key = "credential";
    ValueFile file(folder / "device.json", log);
    std::string credential = seal.open(file.text(key));
    // Whatever the cause of an empty text, a new credential is made and overwrites the stored one.
    if (credential.empty()) {
        credential = makeSecret();
        file.setText(key, seal.close(credential));
    }
    return credential;
}

bool startBrowser(std::string address) {
    std::string opener = "xdg-open";
    char* const arguments[] = {opener.data(), address.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
    // A thread of its own waits for the child, so that no zombie is left and the game does not
    // stall.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

// ownCredential is made from folder and this->log, so both must stay declared before it; the
// parameter log has been moved from by then.
Device::Device(Path profileFolder, Log log, const Seal& seal, bool hasBrowser)
    : folder(std::move(profileFolder)),
      log(std::move(log)),
      ownCredential(loadCredential(folder, this->log, seal)),
      hasBrowser(hasBrowser) {}

void Device::openAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        log.warning("only web addresses are opened");
        return;
    }
    opened.push_back(address);
    if (hasBrowser && !startBrowser(address)) log.warning("there is no browser to open {}", address);
}

bool isWebAddress(std::string_view address) {
    // As unsigned char, bytes from 128 up count as above the space, so UTF-8 text passes while
    // spaces, tabs and line breaks fail.
    const bool printable = std::ranges::all_of(address, [](unsigned char byte) { return byte > ' '; });
    return printable && (address.starts_with("http://") || address.starts_with("https://"));
}

}  // namespace korvane
