/*
 * Builds an application on opened content, installs the platform in it and then asks for its
 * scene; it also judges profile names.
 */
#include "app/client.h"

#include <algorithm>
#include <cctype>

#include "engine/content/content_store.h"
#include "engine/scene/scene.h"

namespace korvane {

std::unique_ptr<Application> makeClient(std::shared_ptr<ContentStore> content, Log log, std::uint64_t seed,
                                        const PlatformOptions& platform, std::string_view scene) {
    // Has to come before the move below, which leaves `content` empty.
    if (!content->hasScene(scene)) throw ContentError(fmt::format("there is no scene '{}'", scene));
    auto app = std::make_unique<Application>(std::move(content), std::move(log), seed);
    installPlatform(*app, platform);
    app->scene().load(scene);
    return app;
}

bool isProfileName(std::string_view name) {
    // The letter is taken as unsigned because isalnum is undefined for negative values.
    return !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return std::isalnum(letter) != 0 || letter == '-' || letter == '_';
    });
}

}  // namespace korvane
