#pragma once

#include <algorithm>
#include <chrono>

namespace korvane::server {

/// A rate limit: what is not used can be saved up, for so long.
class Allowance {
public:
    using Seconds = std::chrono::duration<double>;

    Allowance(double amountPerSecond, Seconds longestSaving)
        : perSecond(amountPerSecond), most(amountPerSecond * longestSaving.count()), left(most) {}

    /// False once more has been spent than there was.
    bool spend(double amount, Seconds now) {
        left = std::min(most, left + perSecond * (now - lastSpent).count()) - amount;
        lastSpent = now;
        return left >= 0;
    }

private:
    double perSecond;
    double most;
    double left;
    Seconds lastSpent{};
};

}  // namespace korvane::server
