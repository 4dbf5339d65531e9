/*
 * Reads commands from standard input and runs them one by one on a single harness. Each gets one
 * line in answer on standard output, "ok" with any value. The first exception ends the run with an
 * "error" line and a failing exit code.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/drive/harness.h"
#include "base/data.h"

namespace korvane {
namespace {

int drive(int argc, char** argv) {
    Harness::Options options{.withChat = true, .showLogs = true};
    std::string server;
    CLI::App arguments("Plays Korvane from a script on standard input, with no window (docs/driver.md).",
                       "korvane-drive");
    arguments.add_option("--dir", options.folder, "Folder for profiles and the server; default: a temporary one");
    arguments.add_option("--seed", options.seed, "The same seed and script give the same run");
    arguments.add_option("--server", server, "HOST[:PORT] of a korvane-server, in place of the driver's own");
    CLI11_PARSE(arguments, argc, argv);

    if (!server.empty()) {
        // Used when the argument names a host without a port.
        const int usualPort = Data::load(contentFolder() / "settings.yaml")["server"]["port"].integer();
        const auto address = ServerAddress::parse(server, static_cast<std::uint16_t>(usualPort));
        if (!address) throw DriveError(address.error());
        options.server = *address;
    }

    // Writing to a connection the other side has closed would otherwise end the process; now the
    // write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    Harness harness(options);
    for (std::string line; std::getline(std::cin, line);) {
        const std::string value = harness.run(line);
        // Line breaks are escaped to keep the answer on one line, and `endl` flushes it, so a
        // program at the other end of a pipe can wait for it.
        std::cout << (value.empty() ? "ok" : "ok " + replaceAll(value, "\n", "\\n")) << std::endl;
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    try {
        return korvane::drive(argc, argv);
    } catch (const std::exception& failure) {
        // By now the harness is gone, and its clients have quit.
        std::cout << "error " << korvane::replaceAll(failure.what(), "\n", " ") << std::endl;
        return EXIT_FAILURE;
    }
}
