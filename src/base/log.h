#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace spdlog {
class logger;
}

namespace korvane {

/// The log of one client or server. Any thread may write to it.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view line)>;

    /// Lines go to standard error under `name`, or to `listener` alone if there is one.
    explicit Log(const std::string& name, Listener listener = {});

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

}  // namespace korvane
