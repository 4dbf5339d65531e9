#pragma once

#include <optional>

#include "engine/animation/controller.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class ModelView;
struct Model;

/// Plays a controller's states on the model of its object, or else of the first descendant that has one, and on the
/// object itself. It starts over whenever it is switched on. A clip's events call methods of this object's
/// components, with one string or none; it is no error if nobody answers.
class Animator final : public Component {
public:
    static void describe(Description<Animator>& type);

    /// A trigger stays set until a transition takes it. Parameters that the controller never asks about are ignored.
    void setTrigger(std::string_view name) { setNumber(name, 1); }
    void setFlag(std::string_view name, bool value) { setNumber(name, value ? 1 : 0); }
    void setNumber(std::string_view name, float value);
    bool flag(std::string_view name) const;

    /// Starts `state` from its beginning. These throw for a layer, and `play` for a state, that does not exist.
    void play(std::string_view state, int layer = 0);
    bool isIn(std::string_view state, int layer = 0) const { return stateName(layer) == state; }
    const std::string& stateName(int layer = 0) const;
    void setLayerWeight(int layer, float weight);

    Asset<Controller> controller;
    float speed = 1;

private:
    struct Playback {
        int state = 0;
        const Clip* clip = nullptr;
        bool movesObject = false;
        float plays = 0;  ///< How far it is, in lengths of the clip.

        float phase() const;
    };
    struct LayerRun {
        float weight;
        Playback current;
        Playback fading;
        float fadeLeft = 0;  ///< From 1 down to 0.
        float fadeSeconds = 0;
    };
    struct RestPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void onEnable() override;
    void onDisable() override;
    void onStep() override;
    void onLateFrame() override;

    void prepare();
    Playback begin(std::size_t layer, int state) const;
    void enter(std::size_t layer, int state, float fadeSeconds);
    bool allows(const Controller::Transition& transition, const Playback& playback) const;
    void followTransitions(std::size_t layer);
    void advance(std::size_t layer, float seconds);
    void callEvents(const Clip& clip, float from, float to);
    void moveObject(const Clip& clip, std::optional<float> phase);
    void poseModel(Pose& pose) const;

    Ref<ModelView> view;
    const Model* model = nullptr;  ///< The one whose clips are playing.
    std::vector<LayerRun> layers;
    std::vector<float> values;
    std::optional<RestPose> rest;  ///< The object's own pose, while a clip has moved it.
    int paceParameter = -1;
    std::optional<Vec3> lastPosition;
};

}  // namespace korvane
