/*
 * Starts the game client: defaults come from the content's settings, the command line overrides
 * them, and the window then runs the client until it is done. A bad server list or profile name is
 * thrown up to `main`, which logs it and turns it into a failing exit code.
 */
#include <csignal>
#include <cstdlib>
#include <random>

#include <CLI/CLI.hpp>

#include "app/client.h"
#include "engine/audio/audio.h"
#include "engine/content/content_store.h"
#include "engine/window/window.h"

namespace korvane {
namespace {

int play(int argc, char** argv, const Log& log) {
    const auto content = openContent();
    const Data& usualServer = content->settings()["server"];
    std::string profile = "default";
    std::string server = usualServer["host"].text();
    std::string scene(bootScene);

    CLI::App arguments("Korvane, a card battle game for two.", "korvane");
    arguments.option_defaults()->always_capture_default();
    arguments.add_option("--profile", profile, "Each profile is a player of its own");
    arguments.add_option("--server", server,
                         "HOST[:PORT] of a korvane-server, or several of one game apart by commas, to carry on at "
                         "the next when one stops answering");
    arguments.add_option("--scene", scene, "The scene to start in");
    CLI11_PARSE(arguments, argc, argv);

    const auto servers = ServerAddress::parseList(server, static_cast<std::uint16_t>(usualServer["port"].integer()));
    if (!servers) throw std::invalid_argument(servers.error());
    if (!isProfileName(profile)) throw std::invalid_argument("a profile's name is made of letters, digits, - and _");

    // Without this, writing to a connection that the other end has closed would kill the process;
    // now the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    // The first server is passed apart from the ones to fall back on: for a, b and c, `front` is a
    // and the range holds b and c. The `+ 1` needs a list that is not empty.
    const PlatformOptions platform{
        userDataFolder() / "profiles" / profile, servers->front(), true, {servers->begin() + 1, servers->end()}};
    const auto app = makeClient(content, log, std::random_device()(), platform, scene);
    Window window(profile == "default" ? "Korvane" : fmt::format("Korvane ({})", profile));
    app->service<Audio>().openDevice();
    window.run(*app);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    const korvane::Log log("korvane");
    try {
        return korvane::play(argc, argv, log);
    } catch (const std::exception& failure) {
        log.error("{}", failure.what());
        return EXIT_FAILURE;
    }
}
