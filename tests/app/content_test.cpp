#include <gtest/gtest.h>

#include "app/client.h"
#include "engine/content/asset.h"
#include "engine/render/flat/sprite.h"
#include "engine/render/flat/svg.h"
#include "engine/scene/scene.h"

namespace korvane {
namespace {

TEST(ShippedContent, EverySceneAndTemplateLoads) {
    const auto content = openContent();
    Application app(content, Log("content"), 1);
    // As a template, a scene is built and linked without being run.
    for (const auto& [name, scene] : content->definitions("scenes")) {
        content->addDefinitions("templates", scene.withEntries({{name, scene}}));
    }
    for (const auto& [name, description] : content->definitions("templates")) {
        if (description.truthOr("abstract", false)) continue;
        EXPECT_NO_THROW(app.scene().templateNamed(name).original()) << name;
    }
}

TEST(ShippedContent, EveryDrawingShowsSomething) {
    const auto content = openContent();
    for (const auto& [name, entry] : content->definitions("art"))
        EXPECT_NO_THROW(*Asset<Sprite>::named(*content, name));
    for (const auto& [name, file] : content->files("art", ".svg")) {
        const Sprite& sprite = *Asset<Sprite>::named(*content, name);
        const auto bitmap = drawSvg(std::get<Sprite::Drawing>(sprite.source).svg, sprite.size, {32, 32});
        ASSERT_TRUE(bitmap) << name << ": " << bitmap.error();
        EXPECT_TRUE(std::ranges::any_of(bitmap->pixels, [](glm::u8vec4 pixel) { return pixel.a > 0; })) << name;
    }
}

}  // namespace
}  // namespace korvane
