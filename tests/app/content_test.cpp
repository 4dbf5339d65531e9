/*
 * Checks that the shipped content loads and builds as it stands, and that mistakes in it are
 * reported with their place. For the mistakes, the content folder is copied, text in its tables is
 * replaced, and the error thrown on opening the copy is searched for the file, line and problem.
 * Tables are checked when the content is opened, whereas templates are checked only when they are
 * built, so the tests for these go through an Application.
 */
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
        // Has to come before the loop below, which then builds the scenes together with the
        // ordinary templates.
        content->addDefinitions("templates", scene.withEntries({{name, scene}}));
    }
    for (const auto& [name, description] : content->definitions("templates")) {
        if (description.truthOr("abstract", false)) continue;
        // original() does the building, so a broken template throws here; the name tells which one
        // it was, and the loop goes on to the rest.
        EXPECT_NO_THROW(app.scene().templateNamed(name).original()) << name;
    }
}

/// A copy of the shipped content with mistakes written into its tables.
struct ChangedContent {
    // The folder member exists before this body runs, so there is a path to copy to. All edits
    // land in the copy and the shipped tables stay untouched.
    ChangedContent() {
        std::filesystem::copy(contentFolder(), folder.path(), std::filesystem::copy_options::recursive);
    }

    /// Replaces the first `from` in tables/TABLE.yaml by `to`, on as many lines, and gives "TABLE.yaml:LINE".
    std::string change(std::string_view table, std::string_view from, std::string_view to) {
        const Path file = folder.path() / "tables" / fmt::format("{}.yaml", table);
        std::string text = readFile(file).value();
        const auto at = text.find(from);
        // A case whose text has since changed in the tables stops here with a clear message,
        // instead of opening content that holds no mistake.
        if (at == std::string::npos) throw std::logic_error(fmt::format("{} is not in {}", from, file.string()));
        // Only the first match is replaced, so the text looked for must be long enough to hit the
        // intended row.
        text.replace(at, from.size(), to);
        EXPECT_TRUE(writeFileAtomically(file, text));
        return fmt::format("{}.yaml:{}", table,
                           1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }

    TemporaryFolder folder;
};

TEST(ShippedContent, CardRowsFailAtLoadOnWhatTheirSchemaLeavesOut) {
    // Some texts take in a second line just to pick the row: "cost: 4" alone could match another
    // card first.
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
        // A new copy for each case, so that the error can only come from this one mistake.
        ChangedContent changed;
        const std::string place = changed.change("cards", from, to);
        // The lambda puts off the opening until the matcher calls it and can catch the error.
        // Place and problem must both be in the message.
        EXPECT_THAT([&] { openContent(changed.folder.path()); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(place), HasSubstr(problem))))
            << to;
    }
}

TEST(ShippedContent, EveryMistakeInTheTablesIsReportedAtOnceWithItsPlace) {
    // One copy collects all the mistakes, so a later case searches text that earlier ones have
    // changed. This is also why a replacement must keep the number of lines: an added line would
    // shift the places already noted.
    ChangedContent changed;
    const struct {
        const char* table;
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"cards", "troop: melee-troop", "troop: melee-trop", "there is no template 'melee-trop'"},
        {"cards", "model: skeleton-trio", "model: skeleton-tri", "there is no model 'skeleton-tri'"},
        {"cards", "shot: arrow-shot", "shot: arow-shot", "there is no template 'arow-shot'"},
        {"cards", "sound: arrow}", "sound: arow}", "there is no sound 'arow'"},
        {"cards", "targets: airAndGround\n  troop: shooter", "targets: airAndGrond\n  troop: shooter",
         "expected one of ground airAndGround buildings friends, not 'airAndGrond'"},
        {"cards", "reserve: 1\n", "reserve: 0\n", "'0' is also at"},
        {"cards", "spawns: cardBarbarian,", "spawns: cardBarbarain,", "there is no cards row 'cardBarbarain'"},
        {"cards", "spawns: cardTroll,", "spawns: cardHellTower,", "the cards row 'cardHellTower' has no troop"},
        {"cards", "spawns: cardSkelly, radius: 7", "spawns: cardFireBall, radius: 7",
         "the cards row 'cardFireBall' has no troop"},
        {"cards", "cost: 3", "cost: three", "expected a whole number, not 'three'"},
        {"cards", "count: 3", "count: 5", "there is no formations row '5'"},
        {"prizes", "sparkles: true", "sparkle: true", "row 'legendary' has no 'sparkle'"},
        {"prizes", "legendary: {", "legendary: {", "row 'legendary' needs 'sparkles'"},
        {"prizes", "cardDwarf: rare", "cardDwarff: rare", "there is no cards row 'cardDwarff'"},
        {"decks", "cardOgre,", "cardOgr,", "there is no cards row 'cardOgr'"},
        {"quests", "coins: 50", "coins: fifty", "expected a whole number, not 'fifty'"},
        {"quests", "  English: Defeat 10", "  Englsh: Defeat 10", "row 'kb' has no 'Englsh'"},
        {"cards", "rarity: epic", "rarity: epik", "there is no prizes rarities row 'epik'"},
        {"themes", "model: arena-meadow", "model: arena-medow", "there is no model 'arena-medow'"},
        {"palette", "ink: 23142b", "ink: 23142", "expected a colour"},
        {"arena", "side: blue, kind: king", "side: bleu, kind: king", "there is no arena sides row 'bleu'"},
        {"instruments", "wave: bell, length: .5", "wave: bel, length: .5",
         "expected one of sine triangle square saw noise bell, not 'bel'"},
        {"layers", "meets: [monster]", "meets: [monsters]", "there is no layers layers row 'monsters'"},
    };
    std::vector<std::string> reports;
    // The case that replaces "legendary: {" by itself changes nothing and only yields the line of
    // that row. The case before it renamed the row's 'sparkles', which must give two reports: the
    // unknown key and the missing one.
    for (const auto& [table, from, to, problem] : cases) {
        reports.push_back(fmt::format("{}: {}", changed.change(table, from, to), problem));
    }
    // A table without a schema is a mistake as a whole, so its report has no line number.
    EXPECT_TRUE(writeFileAtomically(changed.folder.path() / "tables/unsaid.yaml", "{a: 1}"));
    reports.emplace_back("unsaid.yaml: has no schema");
    try {
        openContent(changed.folder.path());
        // Reached only if opening threw nothing; without it the test would pass without having
        // compared a single report.
        ADD_FAILURE() << "the content loaded";
    } catch (const ContentError& error) {
        // Each report is looked for separately, so their order in the message is free and every
        // absent one is named.
        for (const std::string& report : reports) EXPECT_THAT(error.what(), HasSubstr(report));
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
    // Entries defined in the content are only loaded here; the SVG files below are drawn as well.
    for (const auto& [name, entry] : content->definitions("art"))
        EXPECT_NO_THROW(*Asset<Sprite>::named(*content, name));
    for (const auto& [name, file] : content->files("art", ".svg")) {
        const Sprite& sprite = *Asset<Sprite>::named(*content, name);
        // std::get throws if the sprite's source is not a drawing, which would end the test.
        const auto bitmap = drawSvg(std::get<Sprite::Drawing>(sprite.source).svg, sprite.size, {32, 32});
        // Fatal, because the pixels are read from the bitmap right after; the drawings that follow
        // are then not looked at.
        ASSERT_TRUE(bitmap) << name << ": " << bitmap.error();
        // A single pixel that is not fully transparent is enough; a drawing that parses but leaves
        // the bitmap empty fails.
        EXPECT_TRUE(std::ranges::any_of(bitmap->pixels, [](glm::u8vec4 pixel) { return pixel.a > 0; })) << name;
    }
}

}  // namespace
}  // namespace korvane
