#pragma once

#include <memory>
#include <string>

#include "base/files.h"
#include "engine/scene/application.h"
#include "platform/platform.h"

namespace korvane {

inline constexpr std::string_view bootScene = "_preload";

/// The shipped content, or that of `folder`, with every component type of the engine, the platform and the game.
std::shared_ptr<ContentStore> openContent(const Path& folder = contentFolder());

/// A whole game client, which loads `scene` in its first frame. Throws a `ContentError` if there is no such scene.
std::unique_ptr<Application> makeClient(std::shared_ptr<ContentStore> content, Log log, std::uint64_t seed,
                                        const PlatformOptions& platform, std::string_view scene);

/// Whether `name` can name a profile, and so a folder: letters, digits, '-' and '_'.
bool isProfileName(std::string_view name);

}  // namespace korvane
