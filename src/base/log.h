#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/files.h"

namespace spdlog {
class logger;
}

namespace korvane {

/// A file that never grows past `mostBytes`: then it moves to FILE.1 and the older ones up a number, and the oldest
/// of `keptFiles` goes.
struct LogFile {
    Path path;
    std::size_t mostBytes = 0;
    std::size_t keptFiles = 0;
};

/// The log of one client or server. Any thread may write to it.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view line)>;

    /// Lines go to standard error under `name`, or to `listener` alone if there is one.
    explicit Log(const std::string& name, Listener listener = {});
    /// Lines go to that file, each at once, and errors to standard error as well, where whoever started the program
    /// sees why it stopped. Throws if the file cannot be opened.
    Log(const std::string& name, const LogFile& file);

    template <class... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void warning(fmt::format_string<Args...> format, Args&&... args) const {
        write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    void write(Level level, std::string_view line) const;

private:
    std::shared_ptr<spdlog::logger> logger;
};

/// For lines that someone outside can cause as often as they like. Of each kind, one line is written in each
/// `period`, and the next one after it says how many were held back meanwhile. Any thread may write to it, and
/// copies share what they have seen.
class QuietLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit QuietLog(Log log, Clock::duration period = std::chrono::minutes(1));

    /// `kind` sorts the lines. Only so many kinds are kept at a time: a new kind beyond them is held back, uncounted,
    /// until the oldest have been quiet for a period.
    template <class... Args>
    void warning(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) const {
        if (const auto heldBack = admit(kind)) {
            write(Log::Level::Warning, kind, *heldBack, fmt::format(format, std::forward<Args>(args)...));
        }
    }
    template <class... Args>
    void error(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) const {
        if (const auto heldBack = admit(kind)) {
            write(Log::Level::Error, kind, *heldBack, fmt::format(format, std::forward<Args>(args)...));
        }
    }
    /// Writes the count of each kind held back for a whole period, with the last line of that kind that was written,
    /// so that the end of a flood is told without waiting for a line after it. Whoever owns the log calls this now
    /// and then.
    void flush() const;

private:
    struct Seen;

    /// Nothing when the line is to be held back; otherwise how many of its kind were.
    std::optional<long> admit(std::string_view kind) const;
    void write(Log::Level level, std::string_view kind, long heldBack, std::string_view line) const;

    Log log;
    Clock::duration period;
    std::shared_ptr<Seen> seen;
};

}  // namespace korvane
