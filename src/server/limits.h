#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include <sys/resource.h>

// What one address, and everyone together, may take of the server. Each limit stands here once, with its reason.
// A household, an office or a school shares one address, so the limits per address leave room for several players.
namespace korvane::server::limits {

// HTTP.

/// A device makes one request at a time, and rarely holds two connections.
constexpr unsigned httpConnectionsPerAddress = 64;
/// Beyond what any machine needs: the descriptor limit decides first (`httpConnectionsWithin`).
constexpr unsigned mostHttpConnections = 16384;
/// A request that leaves the line silent so long is dropped; so is a kept-alive connection that has nothing more to
/// ask. A phone on a poor line still sends a few hundred bytes within it.
constexpr unsigned httpSilenceSeconds = 10;
/// From its first line, a request must be whole within this, however slowly it trickles in.
constexpr std::chrono::seconds httpRequestDeadline{20};

/// Of the server's descriptors, HTTP leaves this share, and at least `reservedDescriptors`, to the database, the relay,
/// the chat server's pipes and the match server, so that a flood of connections cannot take their ports down.
constexpr unsigned reservedDescriptorShare = 4;
constexpr unsigned reservedDescriptors = 256;

/// The process's limit on open descriptors, which HTTP and the chat share.
inline unsigned long descriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return mostHttpConnections;
    return files.rlim_cur;
}

/// The most connections that HTTP may hold with the process's limit on open descriptors.
constexpr unsigned httpConnectionsWithin(unsigned long descriptors) {
    const unsigned long reserved = std::max<unsigned long>(descriptors / reservedDescriptorShare, reservedDescriptors);
    const unsigned long left =
        descriptors > reserved + httpConnectionsPerAddress ? descriptors - reserved : httpConnectionsPerAddress;
    return static_cast<unsigned>(std::min<unsigned long>(left, mostHttpConnections));
}

/// Portraits are drawn once for each identity and kept; this many make a few megabytes.
constexpr std::size_t keptPortraits = 2048;
/// Drawing one takes a few milliseconds of an HTTP thread: the others stay for logins and saves.
constexpr int portraitsDrawnAtOnce = 2;
/// A list of friends asks for up to a hundred at once; a flood of new identities is held to this.
constexpr double portraitsPerSecondPerAddress = 20;
constexpr std::chrono::seconds portraitSaving{10};

// The room relay.

/// Its slots, for everyone together.
constexpr std::size_t relayPeers = 2048;
/// Each player in a battle holds one connection, and one lost by a poor line lingers a few seconds.
constexpr std::size_t relayPeersPerAddress = 32;
/// A client says hello once on each connection; one that comes back after a lost line takes a second or more.
constexpr double hellosPerSecondPerAddress = 4;
constexpr std::chrono::seconds helloSaving{5};

// The chat port.

/// A device holds one chat connection, and one that it has just replaced lingers until the server lets it go.
constexpr std::size_t chatConnectionsPerAddress = 32;
/// Each chat connection holds two descriptors, the player's and its own to the chat server, and the chat takes half
/// of what HTTP leaves to the others.
constexpr std::size_t chatConnectionsWithin(unsigned long descriptors) {
    return std::max<unsigned long>(descriptors / reservedDescriptorShare, reservedDescriptors) / 4;
}
/// A player types a line every few seconds at most, and the game adds one for a request or a donation.
constexpr double chatLinesPerSecondPerPlayer = 2;
constexpr std::chrono::seconds chatLineSaving{10};
/// What a client may send between its login and the chat server's welcome.
constexpr std::size_t chatLinesHeldBeforeWelcome = 16;

// Servers that share one database.

/// The chat servers of one network, each of which knows every other one's name in advance.
constexpr int mostChatServers = 16;

// The match server.

/// A player logs in once and may mistype a few times; a guesser tries thousands.
constexpr double passwordChecksPerSecondPerAddress = 0.5;
constexpr std::chrono::seconds passwordCheckSaving{20};

// The log.

/// The server's own log file and the older ones beside it. Lines that outsiders can cause are thinned as well.
constexpr std::size_t logFileBytes = 8 * 1024 * 1024;
constexpr std::size_t keptLogFiles = 3;

}  // namespace korvane::server::limits
