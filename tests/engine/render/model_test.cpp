/*
 * Loads models from YAML and checks their geometry, inheritance, poses and error messages. Most
 * tests pass small texts to modelFrom, which writes them to a temporary content folder and loads
 * the one called "main"; the others read the shipped content. Geometry is judged through
 * triangles(), a flat list in which three corners in a row make one triangle.
 */
#include <gmock/gmock.h>

#include "engine/render/model/mesh.h"
#include "engine/render/model/model_files.h"

namespace korvane {
namespace {

using testing::HasSubstr;

/// Loads "main" from a content folder that holds only these models.
std::shared_ptr<const Model> modelFrom(const std::map<std::string, std::string>& models) {
    const TemporaryFolder folder;
    // These are the only shared colours the small models can name, which is why mauve fails
    // further down.
    EXPECT_TRUE(writeFileAtomically(folder.path() / "tables/palette.yaml", "{red: ff0000, green: 00ff00}"));
    for (const auto& [name, text] : models)
        EXPECT_TRUE(writeFileAtomically(folder.path() / "models" / (name + ".yaml"), text));
    ContentStore content(folder.path(), {});
    return Model::load(content, "main");
}

TEST(Models, AllShippedOnesLoadAndHaveTriangles) {
    ContentStore content(contentFolder(), {});
    for (const auto& [name, file] : ModelFiles::list(content)) {
        if (Data::load(file).truthOr("abstract", false)) continue;
        const auto model = Model::load(content, name);
        // A model must lack triangles exactly when all its shapes are translucent. all_of is true
        // for an empty list, so a model without shapes is expected to have none either.
        EXPECT_EQ(model->triangles().empty(), std::ranges::all_of(model->shapes, &Shape::isTranslucent)) << name;
    }
}

// The signed volume is right only if a surface is closed and every triangle faces out.
TEST(Models, EveryFormIsAClosedSolidOfItsTrueVolumeAlsoInAMirror) {
    // Sizes count from the centre, so box [1,2,3] is 2 * 4 * 6 = 48 and cylinder 1 has radius 1
    // and height 2, giving 6.28. The torus has outer radius 3 and tube radius 1, so its ring
    // radius is 2 and its volume 2 * pi² * 2 = 39.5.
    const std::pair<std::string, float> cases[] = {{"sphere: 1", 4.19F},
                                                   {"box: [1,2,3], round: 0", 48},
                                                   {"capsule: [1,2,1]", 10.47F},
                                                   {"cylinder: 1, round: 0", 6.28F},
                                                   {"cone: 1, flat: true", 2.09F},
                                                   {"dome: 1", 4.19F},
                                                   {"torus: [3,1,3]", 39.5F},
                                                   {"torus: [3,1,3], sweep: 180", 19.7F},
                                                   {"wedge: 1", 4}};
    for (const auto& [shape, volume] : cases) {
        const auto corners = modelFrom({{"main", "{grain: .003, parts: [{name: a, shapes: [{" + shape +
                                                     ", c: red, at: [5,6,7], mirror: x}]}]}"}})
                                 ->triangles();
        float sum = 0;
        // Each triangle adds the signed volume of the tetrahedron it forms with the origin. The
        // mirror makes a second solid, hence the half below; if its triangles kept their winding
        // after mirroring, it would cancel the first one instead of adding to it.
        for (std::size_t i = 0; i < corners.size(); i += 3)
            sum += glm::dot(corners[i], glm::cross(corners[i + 1], corners[i + 2])) / 6;
        EXPECT_NEAR(sum / 2, volume, volume * 0.03F) << shape;
    }
}

TEST(Models, InheritPartsColoursAndClipsByName) {
    const auto model = modelFrom({{"rig", R"(
palette: {skin: red}
parts:
- {name: armR, at: [2,0,0], shapes: [{sphere: 1, c: skin}]}
- {name: armL, mirrorOf: armR}
clips: {wave: {length: 2, keys: {armR: {move: [0, [0,4,0]]}}}}
)"},
                                  {"bud", "parts: [{name: bud, shapes: [{sphere: 1, c: skin}]}]"},
                                  {"main", R"(
like: rig
scale: 2
palette: {skin: green}
props: {ornament: bud}
parts: [{name: armR, at: [3,0,0], add: [{model: ornament, repeat: {count: 3, step: [0,1,0]}}]}]
clips: {attack: {like: wave, length: 1}}
)"}});
    // One sphere on armR, three repeated buds added to it and one sphere on armL. The mirrored arm
    // takes over the new place of armR but not the added buds.
    ASSERT_EQ(model->shapes.size(), 5U);
    for (const Shape& shape : model->shapes) EXPECT_EQ(shape.color.rgb, Vec3(0, 1, 0));
    const auto matrices = model->limbMatrices(model->poseAt(*model->findClip("attack"), 0.5F));
    // The clip attack lasts 1 second, so 0.5 is halfway to the move of 4, which gives y = 2. The
    // model's scale of 2 turns (3, 2, 0) into (6, 4, 0). The move is keyed for armR alone, so armL
    // stays at y = 0.
    EXPECT_EQ(Vec3(matrices[model->findLimb("armR")][3]), Vec3(6, 4, 0));
    EXPECT_EQ(Vec3(matrices[model->findLimb("armL")][3]), Vec3(-6, 0, 0));
}

TEST(Models, MistakesAreNamedWithTheirPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"like: main", "like itself"},
        {"like: nobody", "nobody"},
        {"parts: [{name: a, parent: b}, {name: b, parent: a}]", "hangs from itself"},
        {"parts: [{name: a, shapes: [{model: main}]}]", "includes itself"},
        {"parts: [{name: a, shapes: [{sphere: 1, c: mauve}]}]", "no colour named mauve"},
        {"parts: [{name: a, shapes: [{sphere: 0, c: red}]}]", "above 0"},
        {"clips: {walk: {keys: {tail: {rot: [1]}}}}", "no limb named tail"},
        {"clips: {walk: {like: walk}}", "like itself"}};
    for (const auto& [text, problem] : cases) {
        const std::map<std::string, std::string> models{{"main", text}};
        EXPECT_THAT([&] { modelFrom(models); },
                    testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("main.yaml:1"), HasSubstr(problem))));
    }
}

TEST(Models, TheOgreKeepsItsBudgetAndItsEyesOnTheField) {
    ContentStore content(contentFolder(), {});
    const auto ogre = Model::load(content, "ogre");
    EXPECT_LE(ogre->triangles().size() / 3, 700U);
    int pupils = 0;
    // Adds one for each surface coloured "ink", so a pupil dropped at this level of detail would
    // lower the count.
    ogre->forEachSurface(Detail::Field,
                         [&](const Shape& shape, const Surface&) { pupils += shape.color.name == "ink"; });
    EXPECT_EQ(pupils, 2);
}

}  // namespace
}  // namespace korvane
