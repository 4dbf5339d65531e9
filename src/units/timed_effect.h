#pragma once

#include <functional>
#include <vector>

#include "units/contract.h"

namespace korvane {

class Component;

/// One kind of status effect, a rage or a freeze, on one unit: in force from its message until its seconds have
/// passed. Another message of the same kind while it lasts changes nothing. Each unit says what the effect does to it
/// and how its normal pace comes back; of a rage and a freeze that overlap, the first to end brings that pace back.
class TimedEffect {
public:
    bool inForce() const { return active; }

    /// Applies `begin` at once and `end` when the effect wears off, as a routine of `unit`, unless the arguments are
    /// not an effect, one is in force, or `unit`'s object is hidden, where no routine could end it.
    void receive(Component& unit, const std::vector<float>& statusEffectArgs,
                 const std::function<void(const StatusEffect&)>& begin, std::function<void()> end);

private:
    bool active = false;
};

}  // namespace korvane
