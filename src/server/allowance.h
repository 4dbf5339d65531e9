#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace korvane::server {

/// A rate limit: what is not used can be saved up, for so long.
class Allowance {
public:
    using Seconds = std::chrono::duration<double>;

    Allowance(double amountPerSecond, Seconds longestSaving)
        : perSecond(amountPerSecond), most(amountPerSecond * longestSaving.count()), left(most) {}

    /// False, and nothing spent, if there is not so much. A refusal costs nothing, so that an allowance is good again
    /// as soon as its flood ends.
    bool spend(double amount, Seconds now) {
        const double saved = std::min(most, left + perSecond * (now - lastSpent).count());
        lastSpent = now;
        const bool enough = saved >= amount;
        left = enough ? saved - amount : saved;
        return enough;
    }
    /// Then it is as good as a new one.
    bool isFull(Seconds now) const { return left + perSecond * (now - lastSpent).count() >= most; }

private:
    double perSecond;
    double most;
    double left;
    Seconds lastSpent{};
};

/// The same allowance for each address, forgotten once it has saved up all it can. Any thread may spend.
class AllowanceByAddress {
public:
    using Seconds = Allowance::Seconds;

    AllowanceByAddress(double amountPerSecond, Seconds longestSaving)
        : model(amountPerSecond, longestSaving), sweepInterval(longestSaving) {}

    bool spend(const std::string& address, double amount, Seconds now) {
        const std::scoped_lock lock(mutex);
        if (now >= nextSweep) {
            std::erase_if(allowances, [now](const auto& entry) { return entry.second.isFull(now); });
            nextSweep = now + sweepInterval;
        }
        return allowances.try_emplace(address, model).first->second.spend(amount, now);
    }

private:
    const Allowance model;
    const Seconds sweepInterval;
    std::mutex mutex;
    std::map<std::string, Allowance> allowances;
    Seconds nextSweep{};
};

}  // namespace korvane::server
