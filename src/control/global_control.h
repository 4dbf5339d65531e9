#pragma once

#include "account/kept_state.h"
#include "social/social_link.h"

namespace korvane {

/// The state that outlives scenes, and the link to the social network that goes with it. Every scene brings one along,
/// and all but the first remove themselves.
class GlobalControl final : public KeptState {
public:
    static void describe(Description<GlobalControl>& type);
    static GlobalControl& Instance(Application& app) { return static_cast<GlobalControl&>(KeptState::Instance(app)); }

    SocialLink social{*this};

private:
    void onCreate() override;
};

}  // namespace korvane
