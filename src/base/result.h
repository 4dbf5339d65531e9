#pragma once

#include <string>
#include <utility>
#include <variant>

namespace korvane {

/// Why something was refused, in words for a log or a player.
struct Failure {
    std::string reason;
};

/// A value, or the reason why there is none. `Result<>` only says whether something worked.
template <class T = std::monostate>
class [[nodiscard]] Result {
public:
    Result() = default;
    Result(T value) : state(std::move(value)) {}
    Result(Failure failure) : state(std::move(failure)) {}

    explicit operator bool() const { return state.index() == 0; }
    T& operator*() { return std::get<0>(state); }
    const T& operator*() const { return std::get<0>(state); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    const std::string& error() const { return std::get<1>(state).reason; }

private:
    std::variant<T, Failure> state;
};

}  // namespace korvane
