#include "base/log.h"

#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace korvane {
namespace {

// spdlog orders these three as we do.
constexpr int firstLevel = spdlog::level::info;

class ListenerSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit ListenerSink(Log::Listener listener) : listener(std::move(listener)) {}

private:
    void sink_it_(const spdlog::details::log_msg& message) override {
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
    logger->set_pattern("%T %n %^%l%$: %v");
}

void Log::write(Level level, std::string_view line) const {
    logger->log(static_cast<spdlog::level::level_enum>(firstLevel + static_cast<int>(level)), line);
}

}  // namespace korvane
