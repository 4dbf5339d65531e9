#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip.h"

namespace korvane {

class ContentStore;

/// The states that an `Animator` can be in, and the ways between them. docs/models.md gives the format.
struct Controller {
    /// Flags and triggers are numbers too: 0 or 1.
    struct Condition {
        int parameter;
        bool above;
        float threshold;
    };
    struct Transition {
        std::vector<int> from;  ///< Empty for any state.
        int to;
        std::vector<Condition> conditions;
        int trigger = -1;  ///< The parameter that it needs set, and clears.
        float after;       ///< In plays of the clip.
        float fade;        ///< Seconds.
    };
    struct State {
        std::string name;
        Data clip;  ///< Null plays the clip of the state's name, if there is one.
        float speed;
    };
    struct Layer {
        /// -1 if there is none.
        int findState(std::string_view name) const;

        float weight;
        std::vector<std::string> limbs;  ///< Empty for all.
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    static constexpr std::string_view kind = "animator";
    static bool exists(ContentStore& content, std::string_view name);
    static std::shared_ptr<const Controller> load(ContentStore& content, const std::string& name);

    /// -1 for one that no transition asks about.
    int findParameter(std::string_view name) const;

    std::vector<Layer> layers;
    std::vector<std::string> parameters;
    std::map<std::string, Clip, std::less<>> objectClips;  ///< Their one limb is the animator's own object.
};

}  // namespace korvane
