#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace korvane::server {

/// Another program that cannot outlive this one, however this one ends.
class ChildProcess final {
public:
    /// `command` is the program and its arguments; `environment` holds every NAME=VALUE that it gets.
    /// Throws `std::system_error` if no process can be started.
    ChildProcess(const std::vector<std::string>& command, std::vector<std::string> environment);
    /// Kills the program and waits until it is gone.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Blocks for the next line of its output. Nothing means that the program has ended.
    std::optional<std::string> readLine();
    /// Any thread may call this.
    void kill() const;

private:
    /// The two ends of a stream to the child; closed when this goes.
    struct Channel {
        Channel();
        ~Channel();
        int ours = -1;
        int theirs = -1;
    };

    Channel lifeline;
    Channel output;
    std::string unread;
    pid_t keeper = 0;
};

}  // namespace korvane::server
