#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace korvane {

class Slider;

enum class AdResult { Failed, Skipped, Finished };

/// Rewarded advertisements. There is one, of our own: the template `ad-card`.
class AdNetwork final : public Service {
public:
    static constexpr std::string_view rewardedPlacement = "rewardedVideo";

    explicit AdNetwork(Application& app) : app(app) {}

    void initialise(std::string gameId, bool /*testMode*/) { game = std::move(gameId); }
    bool isReady(std::string_view placement) const { return placement == rewardedPlacement && !game.empty() && !card; }
    /// The result comes in a later frame; wrap the callback in `whileAlive` if it uses a component.
    void show(std::string_view placement, std::function<void(AdResult)> onResult);

private:
    Application& app;
    std::string game;
    Ref<Object> card;
};

/// Covers the game for some seconds, unless it is skipped.
class AdCard final : public Component {
public:
    static void describe(Description<AdCard>& type);

    std::function<void(AdResult)> onResult;

private:
    void onFrame() override;
    void onRemove() override;
    void skip() { end(AdResult::Skipped); }
    void end(AdResult outcome);

    Ref<Slider> progress;                ///< Its range is the card's length in seconds.
    AdResult result = AdResult::Failed;  ///< Stands if a scene load takes the card away.
};

}  // namespace korvane
