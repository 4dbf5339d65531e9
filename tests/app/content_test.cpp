#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/client.h"
#include "base/files.h"
#include "engine/content/asset.h"
#include "engine/content/content_store.h"
#include "engine/render/flat/sprite.h"
#include "engine/render/flat/svg.h"
#include "engine/scene/scene.h"

namespace korvane {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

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

/// A copy of the shipped content whose card table has `from` replaced by `to`, and "cards.yaml:LINE" for that line.
struct ChangedCards {
    ChangedCards(std::string_view from, std::string_view to) {
        std::filesystem::copy(contentFolder(), folder.path(), std::filesystem::copy_options::recursive);
        const Path table = folder.path() / "tables/cards.yaml";
        std::string text = readFile(table).value();
        const auto at = text.find(from);
        if (at == std::string::npos) throw std::logic_error(std::string(from) + " is not in the card table");
        text.replace(at, from.size(), to);
        EXPECT_TRUE(writeFileAtomically(table, text));
        place = fmt::format("cards.yaml:{}", 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }

    TemporaryFolder folder;
    std::string place;
};

TEST(ShippedContent, CardRowsFailAtLoadOnWhatTheirSchemaLeavesOut) {
    const struct {
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"  cost: 4\n  model: fireball", "  coast: 4\n  model: fireball", "row 'cardFireBall' has no 'coast'"},
        {"kind: fireball", "kind: firebal", "there is no kind 'firebal'"},
        {"radius: 7, fuse: 2}", "radius: 7, fuze: 2}", "stats has no 'fuze'"},
        {"stats: {fuse: 2.5}", "stats: {radius: 2.5}", "stats has no 'radius'"},  // a key of other spells
        {"stats: {fuse: 2.5}", "stats: {}", "stats needs 'fuse'"},
        {"  panel: {seconds: 6.95}", "  panel: {second: 6.95}", "panel has no 'second'"},
    };
    for (const auto& [from, to, problem] : cases) {
        const ChangedCards changed(from, to);
        const auto content = openContent(changed.folder.path());
        Application app(content, Log("content"), 1);
        EXPECT_THAT([&] { app.scene().templateNamed("cardBomb").original(); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(changed.place), HasSubstr(problem))))
            << to;
    }
}

TEST(ShippedContent, ASpellOfNoKnownKindFailsAtLoad) {
    const auto content = openContent();
    content->addDefinitions("templates", Data::parse("unknown:\n  magicAttack: {kind: firebal, audiosource: .}\n"
                                                     "unsaid:\n  Speaker:\n  magicAttack: {audiosource: .}\n",
                                                     "spells.yaml"));
    Application app(content, Log("content"), 1);
    EXPECT_THAT([&] { app.scene().templateNamed("unknown").original(); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("spells.yaml:2"), HasSubstr("not 'firebal'"))));
    EXPECT_THAT([&] { app.scene().templateNamed("unsaid").original(); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("spells.yaml:5"), HasSubstr("kind"))));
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
