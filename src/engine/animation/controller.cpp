/*
 * Turns an entry of the `animators` definitions into a `Controller` in which transitions refer to
 * states and parameters by index. One reader goes through the data once: the top-level map as the
 * first layer, then those under `layers`, and last the clips. Within a layer the states come
 * before the transitions, whose names are looked up among them. Parameters belong to the whole
 * controller, so that layers asking about the same name share one number.
 */
#include "engine/animation/controller.h"

#include <algorithm>

#include "engine/content/optional_keys.h"

namespace korvane {
namespace {

constexpr std::string_view folder = "animators";
constexpr float usualFade = 0.12F;
// Halfway between the 0 and 1 of a flag, so that either value is well clear of it.
constexpr float flagThreshold = 0.5F;

class ControllerReader {
public:
    Controller read(const Data& data) && {
        data.allowOnly({"states", "transitions", "layers", "clips"});
        // The top-level map may hold neither `weight` nor `limbs`, so layer 0 has weight 1 and
        // names no limbs, which stands for all.
        addLayer(data);
        for (const Data& layer : valueAt(data, "layers").items()) {
            layer.allowOnly({"states", "transitions", "weight", "limbs"});
            addLayer(layer);
        }
        const std::string self[] = {"self"};
        for (const auto& [name, clip] : valueAt(data, "clips").entries())
            controller.objectClips[name] = Clip::read(clip, self);
        return std::move(controller);
    }

private:
    void addLayer(const Data& data) {
        Controller::Layer layer{data.numberOr("weight", 1)};
        for (const Data& limb : valueAt(data, "limbs").items()) layer.limbs.push_back(limb.text());
        for (const auto& [name, state] : data["states"].entries()) {
            state.allowOnly({"clip", "speed"});
            layer.states.push_back({name, valueAt(state, "clip"), state.numberOr("speed", 1)});
        }
        if (layer.states.empty()) data.fail("a layer needs a state");
        // The layer has its states by now, so transitions can name them whatever the order in the
        // data, but not those of another layer.
        for (const Data& way : valueAt(data, "transitions").items())
            layer.transitions.push_back(readTransition(way, layer));
        controller.layers.push_back(std::move(layer));
    }

    Controller::Transition readTransition(const Data& data, const Controller::Layer& layer) {
        data.allowOnly({"from", "to", "if", "trigger", "after", "fade"});
        const auto state = [&](const Data& name) {
            const int found = layer.findState(name.text());
            if (found < 0) name.fail("there is no state named " + name.text());
            return found;
        };
        Controller::Transition transition{
            .to = state(data["to"]), .after = data.numberOr("after", 0), .fade = data.numberOr("fade", usualFade)};
        for (const Data& name : valueAt(data, "from").oneOrMany()) transition.from.push_back(state(name));
        for (const Data& test : valueAt(data, "if").oneOrMany()) transition.conditions.push_back(readCondition(test));
        if (const Data* trigger = data.find("trigger")) transition.trigger = parameter(trigger->text());
        return transition;
    }

    // `not armed` gives {index, false, .5}, which asks for a value below .5, and `speed > 2` gives
    // {index, true, 2}.
    Controller::Condition readCondition(const Data& data) {
        const auto words = split(data.text(), ' ');
        if (words.size() == 1) return {parameter(words[0]), true, flagThreshold};
        if (words.size() == 2 && words[0] == "not") return {parameter(words[1]), false, flagThreshold};
        const auto threshold = parseFloat(words.back());
        if (words.size() != 3 || !threshold || (words[1] != ">" && words[1] != "<")) {
            data.fail("a condition is 'flag', 'not flag', 'number > 1' or 'number < 1'");
        }
        return {parameter(words[0]), words[1] == ">", *threshold};
    }

    // Numbers follow the order in which names first turn up: `speed`, `armed`, `speed` yields 0,
    // 1, 0. Names are only appended, so the numbers already in transitions stay right.
    int parameter(const std::string& name) {
        if (controller.findParameter(name) < 0) controller.parameters.push_back(name);
        return controller.findParameter(name);
    }

    Controller controller;
};

}  // namespace

bool Controller::exists(ContentStore& content, std::string_view name) {
    return content.definitions(folder).contains(name);
}

std::shared_ptr<const Controller> Controller::load(ContentStore& content, const std::string& name) {
    return std::make_shared<Controller>(ControllerReader().read(content.definitions(folder).at(name)));
}

int Controller::Layer::findState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int Controller::findParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name);
    return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

}  // namespace korvane
