/*
 * Runs each layer of a controller as a small state machine and turns the result into poses. In
 * every late frame a layer first follows at most one transition and then advances its playbacks,
 * which may move the object and call events. The model is posed separately, when its view calls
 * `poseModel` with the pose to fill. Parameters are plain numbers shared by all layers, flags and
 * triggers included, and `prepare` must have sized them before they are written.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/render/model_view.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

/// The part of a change in speed that `pace` follows in one step, so that a jostle does not start a walk.
constexpr float paceResponse = 0.25F;
constexpr float playFade = 0.05F;

}  // namespace

void Animator::describe(Description<Animator>& type) {
    type.field("controller", &Animator::controller).required();
    type.field("speed", &Animator::speed);
    type.state("state", [](const Animator& animator) { return animator.stateName(); });
}

float Animator::Playback::phase() const {
    // After 2.3 plays a looping clip is at 0.3, and any other stays at its end, 1.
    return clip && clip->loops ? glm::fract(plays) : std::min(plays, 1.0F);
}

// Other components may set parameters in their `onCreate`, before this one's turn.
void Animator::prepare() {
    // Filled layers mark the work as done, so values set before the first enabling are not wiped
    // by it.
    if (!layers.empty()) return;
    values.resize(controller->parameters.size());
    paceParameter = controller->findParameter("pace");
    for (const Controller::Layer& layer : controller->layers) layers.push_back({layer.weight});
}

void Animator::onEnable() {
    prepare();
    view = object().getInChildren<ModelView>();
    model = view && view->model ? &*view->model : nullptr;
    if (view) {
        view->poser = [self = Ref<Animator>(*this)](Pose& pose) {
            // The view keeps this callback, so it checks that the animator still exists.
            if (self) self->poseModel(pose);
        };
    }
    // Without this, a move made while switched off would count as one huge step of `pace`.
    lastPosition.reset();
    // After `onDisable` the state is 0 again. When only the model was swapped, the current state
    // is kept and restarts with the new model's clip.
    for (std::size_t layer = 0; layer < layers.size(); ++layer) enter(layer, layers[layer].current.state, 0);
}

void Animator::onDisable() {
    for (LayerRun& run : layers) {
        // A clip that was cut short gives the object its own pose back, but one that has played to
        // its end leaves it where it finished.
        if (rest && run.current.movesObject && (run.current.clip->loops || run.current.plays < 1)) {
            moveObject(*run.current.clip, std::nullopt);
        }
        run = {run.weight};
    }
}

void Animator::setNumber(std::string_view name, float value) {
    prepare();
    if (const int parameter = controller->findParameter(name); parameter >= 0) values[parameter] = value;
}

bool Animator::flag(std::string_view name) const {
    const int parameter = controller->findParameter(name);
    return parameter >= 0 && !values.empty() && values[parameter] != 0;
}

void Animator::play(std::string_view state, int layer) {
    prepare();
    const int found = controller->layers.at(layer).findState(state);
    if (found < 0) throw ContentError(fmt::format("the animator {} has no state named {}", controller.name(), state));
    enter(layer, found, playFade);
}

const std::string& Animator::stateName(int layer) const {
    const auto& states = controller->layers.at(layer).states;
    return states[layers.empty() ? 0 : layers[layer].current.state].name;
}

void Animator::setLayerWeight(int layer, float weight) {
    prepare();
    layers.at(layer).weight = weight;
}

Animator::Playback Animator::begin(std::size_t layer, int state) const {
    const Controller::State& described = controller->layers[layer].states[state];
    const std::string& name = described.clip.isNull() ? described.name : described.clip.text();
    // The controller's own clips, which move the object, take precedence over the model's clips of
    // the same name.
    if (const auto own = controller->objectClips.find(name); own != controller->objectClips.end()) {
        return {state, &own->second, true};
    }
    const Clip* clip = model ? model->findClip(name) : nullptr;
    // Only a clip that is named expressly must exist. A state that merely lends its name may have
    // none, and then counts as one second long.
    if (model && !clip && !described.clip.isNull()) described.clip.fail(model->name + " has no clip named " + name);
    return {state, clip};
}

void Animator::enter(std::size_t layer, int state, float fadeSeconds) {
    LayerRun& run = layers[layer];
    // The old playback becomes the one that fades out, and whatever was still fading before it is
    // dropped.
    run = {run.weight, begin(layer, state), run.current, fadeSeconds > 0 ? 1.0F : 0.0F, fadeSeconds};
}

void Animator::onStep() {
    if (paceParameter < 0) return;
    // Height is left out, so that falling or being lifted does not count as walking.
    const Vec3 position = object().position() * Vec3(1, 0, 1);
    const float pace = glm::distance(position, lastPosition.value_or(position)) / clock().delta();
    // From rest, a steady speed of 4 gives 1 after the first step and 1.75 after the second.
    values[paceParameter] = blend(values[paceParameter], pace, paceResponse);
    lastPosition = position;
}

void Animator::onLateFrame() {
    if (view && view->model && &*view->model != model) onEnable();
    // Asked again for each layer, because an event called by the previous one may have switched
    // this component off.
    for (std::size_t layer = 0; layer < layers.size() && running(); ++layer) {
        followTransitions(layer);
        advance(layer, clock().delta() * std::max(speed, 0.0F));
    }
}

bool Animator::allows(const Controller::Transition& transition, const Playback& playback) const {
    // From any state includes the target itself only for a trigger, which cannot hold twice.
    const bool leadsOn = transition.from.empty() ? transition.to != playback.state || transition.trigger >= 0
                                                 : std::ranges::count(transition.from, playback.state) > 0;
    const auto holds = [&](const Controller::Condition& condition) {
        const float value = values[condition.parameter];
        return condition.above ? value > condition.threshold : value < condition.threshold;
    };
    return leadsOn && playback.plays >= transition.after &&
           (transition.trigger < 0 || values[transition.trigger] != 0) &&
           std::ranges::all_of(transition.conditions, holds);
}

void Animator::followTransitions(std::size_t layer) {
    for (const Controller::Transition& transition : controller->layers[layer].transitions) {
        if (!allows(transition, layers[layer].current)) continue;
        // Taken at once: the values are shared, so a later layer no longer sees the trigger.
        if (transition.trigger >= 0) values[transition.trigger] = 0;
        return enter(layer, transition.to, transition.fade);
    }
}

void Animator::advance(std::size_t layer, float seconds) {
    LayerRun& run = layers[layer];
    // Copied before advancing, since the events need the span from the old position to the new
    // one.
    const Playback before = run.current;
    for (Playback* playback : {&run.current, &run.fading}) {
        const float length = playback->clip ? playback->clip->length : 1;
        // Plays count in clip lengths: 0.1 seconds of a clip of 0.5 at speed 1 add 0.2. The fading
        // clip goes on playing as well.
        playback->plays += seconds * controller->layers[layer].states[playback->state].speed / length;
    }
    if (run.fadeLeft > 0) run.fadeLeft = std::max(0.0F, run.fadeLeft - seconds / run.fadeSeconds);
    // Judged by the position before this frame, so the frame that passes the end still sets the
    // last pose and calls the last events.
    if (!before.clip || (!before.clip->loops && before.plays > 1)) return;

    if (before.movesObject) moveObject(*before.clip, run.current.phase());
    callEvents(*before.clip, before.plays, run.current.plays);
}

void Animator::callEvents(const Clip& clip, float from, float to) {
    for (const Clip::Event& event : clip.events) {
        // An event at the very end still comes before a transition that waits for the end.
        const float phase = std::min(event.phase, std::nextafter(1.0F, 0.0F));
        // The first time at or after `from` that a loop reaches the phase: from 1.9 with phase
        // 0.25 this is 2.25. An event comes at most once a frame, even if several loops went by.
        const float due = clip.loops ? std::ceil(from - phase) + phase : phase;
        const Value argument[] = {event.argument};
        // The start is included and the end is not, so an event on the border of two frames is
        // called once.
        if (from <= due && due < to) object().deliver(event.method, argument);
    }
}

/// Without a phase, back to the rest. What the clip has no keys for is left to others, such as a layout.
void Animator::moveObject(const Clip& clip, std::optional<float> phase) {
    // Taken only at the first move. The clip's offsets always start from this pose and do not pile
    // up from frame to frame.
    if (!rest) rest = {object().localPosition(), object().localRotation(), object().localScale()};
    Pose pose(1);
    if (phase) clip.sample(*phase, pose);
    const auto [move, rot, scale] = pose.front();
    for (const Clip::Track& track : clip.tracks) {
        if (!track.move.empty()) object().setLocalPosition(rest->position + move);
        // Yaw goes outside the rest rotation, and pitch and roll inside it, so the object turns
        // about its parent's upright axis but tilts about its own.
        if (!track.rot.empty())
            object().setLocalRotation(euler({0, rot.y, 0}) * rest->rotation * euler({rot.x, 0, rot.z}));
        if (!track.scale.empty()) object().setLocalScale(rest->scale * scale);
    }
    // Back at its own pose, the object is free again: a later clip starts from wherever others
    // have put it by then.
    if (move == Vec3(0) && rot == Vec3(0) && scale == Vec3(1)) rest.reset();
}

void Animator::poseModel(Pose& pose) const {
    // A swapped model waits for `onLateFrame`, as the clips' limb numbers belong to the old one.
    if (!model || &*view->model != model) return;
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        const LayerRun& run = layers[layer];
        const auto played = [&](const Playback& playback) {
            // Starting from the given pose lets limbs without a track keep what the earlier layers
            // made of them.
            Pose result = pose;
            if (playback.clip && !playback.movesObject) playback.clip->sample(playback.phase(), result);
            return result;
        };
        const Pose current = played(run.current);
        const Pose fading = run.fadeLeft > 0 ? played(run.fading) : current;
        const auto& mask = controller->layers[layer].limbs;
        for (std::size_t limb = 0; limb < pose.size(); ++limb) {
            if (!mask.empty() && std::ranges::count(mask, model->limbs[limb].name) == 0) continue;
            // With `fadeLeft` 0.25 and weight 0.5, a current value of 8 and a fading one of 4 make
            // 7, and over a pose of 0 that gives 3.5.
            pose[limb] = blend(pose[limb], blend(current[limb], fading[limb], run.fadeLeft), run.weight);
        }
    }
}

}  // namespace korvane
