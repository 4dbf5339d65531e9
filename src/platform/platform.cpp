/*
 * Builds the platform services from the options and installs them in the application, then gives
 * the room service its way to dial a relay. The order matters: the seal comes before the services
 * that take it, and the device before those that need its credential.
 */
#include "platform/platform.h"

#include "engine/scene/application.h"
#include "platform/device.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"
#include "platform/storage/journal.h"

namespace korvane {

void installPlatform(Application& app, const PlatformOptions& options) {
    const Path& folder = options.profileFolder;
    const Seal seal(folder / "seal.key", app.log());

    app.install(std::make_unique<Preferences>(folder, app.log(), seal));
    app.install(std::make_unique<LocalBalances>(folder, app.log()));
    app.install(std::make_unique<Journal>(folder / "journal", app.log(), seal));
    const Device& device = app.install(std::make_unique<Device>(folder, app.log(), seal, options.hasBrowser));
    Http& http = app.install(std::make_unique<Http>(options.server, device.credential(), app.log()));
    http.carryOnAt(options.otherServers);
    // The relay of whichever server the client is at now.
    const auto dialer = [&http](std::string_view relay) {
        return wire::socketDialer(http.server().host, http.server().roomPort)(relay);
    };
    app.service<Rooms>().useRelay(dialer, device.credential());
}

}  // namespace korvane
