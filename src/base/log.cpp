/*
 * Puts spdlog behind two small types. `Log` sends lines to standard error, a listener or a
 * rotating file. `QuietLog` sits in front of a `Log` and thins out repeated lines: `admit` decides
 * by kind whether a line may pass, `write` remembers and logs it, and `flush` reports what was
 * held back once a kind has gone quiet. Copies of a `QuietLog` share one `Seen`, whose mutex
 * guards the map of kinds.
 */
#include "base/log.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace korvane {
namespace {

// spdlog orders these three as we do.
constexpr int firstLevel = spdlog::level::info;
constexpr auto pattern = "%T %n %^%l%$: %v";
/// Of a `QuietLog`: many times the causes that the server knows, and little memory.
constexpr std::size_t mostKinds = 1024;

class ListenerSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit ListenerSink(Log::Listener listener) : listener(std::move(listener)) {}

private:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // spdlog's warning is one above its info, so the difference gives 1, our `Warning`. The
        // listener gets the bare line, without the pattern. The base class holds its mutex during
        // this call, so a listener must not write to the same log.
        listener(static_cast<Log::Level>(message.level - firstLevel), {message.payload.data(), message.payload.size()});
    }
    void flush_() override {}

    Log::Listener listener;
};

spdlog::sink_ptr sinkFor(Log::Listener listener) {
    if (listener) return std::make_shared<ListenerSink>(std::move(listener));
    return std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
}

}  // namespace

Log::Log(const std::string& name, Listener listener)
    : logger(std::make_shared<spdlog::logger>(name, sinkFor(std::move(listener)))) {
    logger->set_pattern(pattern);
}

Log::Log(const std::string& name, const LogFile& file) {
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> lines;
    try {
        lines =
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.path.string(), file.mostBytes, file.keptFiles);
    } catch (const spdlog::spdlog_ex& failure) {
        throw std::runtime_error(failure.what());
    }
    lines->set_pattern("%Y-%m-%d %T %n %l: %v");
    const auto errors = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    errors->set_level(spdlog::level::err);
    // Patterns are set on each sink, because setting one on the logger would give both the same.
    errors->set_pattern(pattern);
    logger = std::make_shared<spdlog::logger>(name, spdlog::sinks_init_list{lines, errors});
    // Whoever looks at the file, after a crash too, sees every line so far.
    logger->flush_on(spdlog::level::info);
}

void Log::write(Level level, std::string_view line) const {
    logger->log(static_cast<spdlog::level::level_enum>(firstLevel + static_cast<int>(level)), line);
}

// What the copies of a `QuietLog` share. The mutex must be held for any use of `kinds`.
struct QuietLog::Seen {
    struct Kind {
        Clock::time_point written;
        long heldBack = 0;
        Log::Level level = Log::Level::Warning;
        std::string line;  ///< The last that was written.
    };

    std::mutex mutex;
    std::map<std::string, Kind, std::less<>> kinds;
};

QuietLog::QuietLog(Log log, Clock::duration period)
    : log(std::move(log)), period(period), seen(std::make_shared<Seen>()) {}

std::optional<long> QuietLog::admit(std::string_view kind) const {
    const auto now = Clock::now();
    const std::scoped_lock lock(seen->mutex);
    auto known = seen->kinds.find(kind);
    if (known == seen->kinds.end()) {
        if (seen->kinds.size() >= mostKinds) {
            // Only a new kind that meets a full map pays for this scan. It drops the kinds last
            // written at least a period ago; if there are none, the new line is held back.
            std::erase_if(seen->kinds, [&](const auto& entry) { return now - entry.second.written >= period; });
            if (seen->kinds.size() >= mostKinds) return std::nullopt;
        }
        seen->kinds.emplace(std::string(kind), Seen::Kind{now});
        return 0;
    }
    Seen::Kind& found = known->second;
    // With a period of a minute, a line at 0 s is written, those at 10 s and 50 s are counted, and
    // one at 70 s passes and returns 2. Held lines do not move `written`, so a steady flood still
    // gets a line through each period.
    if (now - found.written < period) {
        ++found.heldBack;
        return std::nullopt;
    }
    found.written = now;
    return std::exchange(found.heldBack, 0);
}

void QuietLog::write(Log::Level level, std::string_view kind, long heldBack, std::string_view line) const {
    {
        const std::scoped_lock lock(seen->mutex);
        // Looked up again because another thread may have dropped the kind since `admit` let go of
        // the lock.
        if (const auto known = seen->kinds.find(kind); known != seen->kinds.end()) {
            known->second.level = level;
            known->second.line = line;
        }
    }
    if (heldBack == 0) return log.write(level, line);
    log.write(level, fmt::format("{} ({} more like it went unlogged)", line, heldBack));
}

void QuietLog::flush() const {
    const auto now = Clock::now();
    // Gathered under the lock but written after it, so that slow output does not stop other
    // threads in `admit`.
    std::vector<std::tuple<Log::Level, std::string, long>> due;
    {
        const std::scoped_lock lock(seen->mutex);
        for (auto& [kind, found] : seen->kinds) {
            if (found.heldBack == 0 || now - found.written < period) continue;
            // The report counts as this kind's line for a new period, so a line that follows soon
            // after is held back again.
            found.written = now;
            due.emplace_back(found.level, found.line, std::exchange(found.heldBack, 0));
        }
    }
    for (const auto& [level, line, heldBack] : due) {
        log.write(level, fmt::format("{} ({} more like it went unlogged)", line, heldBack));
    }
}

}  // namespace korvane
