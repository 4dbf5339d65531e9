#include "server/chat/child_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvane::server {
namespace {

/// The kernel's own signal on a parent's death is cancelled when a program gives up root, as servers do. So a shell
/// keeps the program, and kills it when the lifeline on its standard input ends.
constexpr auto keeperScript = R"("$@" 2>&1 & exec >/dev/null 2>&1; read -r _; kill -KILL $!; wait)";

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::Channel::Channel() {
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        throw std::system_error(errno, std::generic_category(), "socketpair");
    }
    ours = ends[0];
    theirs = ends[1];
}

ChildProcess::Channel::~Channel() {
    ::close(ours);
    if (theirs >= 0) ::close(theirs);
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, std::vector<std::string> environment) {
    std::vector<std::string> arguments = {"/bin/sh", "-c", keeperScript, "keeper"};
    arguments.insert(arguments.end(), command.begin(), command.end());

    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawn_file_actions_adddup2(&files, lifeline.theirs, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&files, output.theirs, STDOUT_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    // In a group of its own, the keeper survives a Ctrl-C long enough to do its job.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    sigset_t noneBlocked;
    ::sigemptyset(&noneBlocked);
    ::posix_spawnattr_setsigmask(&attributes, &noneBlocked);

    const int error = ::posix_spawn(&keeper, arguments.front().c_str(), &files, &attributes,
                                    pointersTo(arguments).data(), pointersTo(environment).data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::system_error(error, std::generic_category(), command.front());
    ::close(std::exchange(output.theirs, -1));
}

ChildProcess::~ChildProcess() {
    kill();
    siginfo_t ending;
    while (::waitid(P_PID, static_cast<id_t>(keeper), &ending, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    ::kill(-keeper, SIGKILL);  // In case somebody killed the keeper first. Until it is reaped, the id is still ours.
    ::waitpid(keeper, nullptr, 0);
}

std::optional<std::string> ChildProcess::readLine() {
    while (unread.find('\n') == std::string::npos) {
        std::array<char, 1024> block;
        const auto count = ::read(output.ours, block.data(), block.size());
        if (count > 0) unread.append(block.data(), static_cast<std::size_t>(count));
        if (count == 0 || (count < 0 && errno != EINTR)) return std::nullopt;
    }
    std::string line = unread.substr(0, unread.find('\n'));
    unread.erase(0, line.size() + 1);
    return line;
}

void ChildProcess::kill() const {
    ::shutdown(lifeline.ours, SHUT_WR);
    ::shutdown(output.ours, SHUT_RD);
}

}  // namespace korvane::server
