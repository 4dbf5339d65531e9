#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/walk_surface.h"

namespace korvane {

class Crowd;
struct Bake;

/// Moves the walkers in each step: one crowd on the ground and one in the air.
class Navigation final : public Service {
public:
    explicit Navigation(Application& app);
    ~Navigation() override;

    /// Starts afresh on this ground. The same ground as last time is not baked again.
    void lay(const std::vector<GroundBox>& boxes);

private:
    Order order() const override { return Order::Navigation; }
    void step() override;

    Application& app;
    std::unique_ptr<Bake> groundBake;
    std::unique_ptr<Bake> airBake;
    std::unique_ptr<Crowd> ground;
    std::unique_ptr<Crowd> air;
};

}  // namespace korvane
