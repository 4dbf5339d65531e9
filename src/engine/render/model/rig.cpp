/*
 * Turns a description into limbs and a flat list of shapes. `Skeleton` first orders the parts so
 * that parents precede children, and `ShapeGatherer` then walks the same parts, carrying limb,
 * placement and style down through groups and included models in a `Scope`. Included models add
 * shapes but no limbs: theirs are fixed to the limb that includes them. Randomness is handed down
 * from a seed made of the part's name, so a description gives the same shapes each time.
 */
#include "engine/render/model/rig.h"

#include <algorithm>
#include <set>

#include "engine/content/optional_keys.h"
#include "engine/render/model/copies.h"
#include "engine/render/model/paints.h"

namespace korvane {
namespace {

constexpr int deepestInclusion = 8;
const Vec3 acrossX{-1, 1, 1};

struct FormName {
    std::string_view name;
    Shape::Form form;
    float usualRound;
};
constexpr FormName formNames[] = {
    {"sphere", Shape::Form::Sphere, 1},         {"box", Shape::Form::Box, 0.35F}, {"capsule", Shape::Form::Capsule, 1},
    {"cylinder", Shape::Form::Cylinder, 0.35F}, {"cone", Shape::Form::Cone, 1},   {"dome", Shape::Form::Dome, 1},
    {"torus", Shape::Form::Torus, 1},           {"wedge", Shape::Form::Wedge, 0}, {"blob", Shape::Form::Blob, 0.55F}};

Shape::Style readStyle(const Data& item, Shape::Style style) {
    // Only a true flag has an effect here, so `matte: false` cannot undo a matte group. If several
    // are true the last test wins: glow over unlit over matte, and fine over keep.
    if (item.truthOr("matte", false)) style.finish = Shape::Finish::Matte;
    if (item.truthOr("unlit", false)) style.finish = Shape::Finish::Unlit;
    if (item.truthOr("glow", false)) style.finish = Shape::Finish::Glowing;
    if (item.truthOr("keep", false)) style.shown = Shape::Shown::Always;
    if (item.truthOr("fine", false)) style.shown = Shape::Shown::CloseUp;
    // Opacity and line multiply with what surrounds the item, so 0.5 within a group of 0.5 gives
    // 0.25, while the settings below replace the outer value.
    style.opacity *= item.numberOr("opacity", 1);
    style.line *= item.numberOr("line", 1);
    style.chequer = item.numberOr("chequer", style.chequer);
    style.flat = item.truthOr("flat", style.flat);
    style.sides = item.integerOr("sides", style.sides);
    // Zero leaves the number of sides to the tessellator.
    if (style.sides != 0 && style.sides < 3) item.fail("a shape has at least three sides");
    return style;
}

Vec2 readBend(const Data& bend) {
    if (bend.isNull()) return {};
    if (bend.isScalar()) return {bend.number(), 0};
    if (bend.items().size() != 2) bend.fail("bend is x, or [x, z]");
    return {bend.items()[0].number(), bend.items()[1].number()};
}

/// The parts of one description as limbs, parents first.
class Skeleton {
public:
    explicit Skeleton(const Data& description) : declared(valueAt(description, "parts").items()) {
        // The root is limb 0 and carries the scale of the whole model. Parts without a `parent`
        // hang from it.
        model.limbs.push_back({"root", -1, {.scale = vec3Or(description, "scale", Vec3(1))}});
        for (const Data& part : declared) limbOf(part["name"]);
    }

    const Data& part(const Data& name) const {
        const auto found =
            std::ranges::find(declared, name.text(), [](const Data& part) { return part["name"].text(); });
        if (found == declared.end()) name.fail("there is no part named " + name.text());
        return *found;
    }

    std::span<const Data> declared;
    Model model;

private:
    int limbOf(const Data& name) {
        if (const int known = model.findLimb(name.text()); known >= 0) return known;
        // A name that has begun but has no limb yet is still being worked out further up the
        // recursion, so its parents or twins form a loop.
        if (!begun.insert(name.text()).second) name.fail("the part " + name.text() + " hangs from itself");

        const Data& data = part(name);
        data.allowOnly({"name", "parent", "at", "rot", "scale", "shapes", "add", "mirrorOf"});
        // The parent gets its limb before this part does, which keeps each parent's index below
        // its child's.
        const int parent = data.find("parent") ? limbOf(data["parent"]) : 0;
        LimbPose rest;
        if (const Data* twin = data.find("mirrorOf")) {
            rest = model.limbs[limbOf(*twin)].rest;
            // Mirrors the twin's rest pose across x: a move of [0.3, 1, 0] becomes [-0.3, 1, 0],
            // and a rotation of [10, 20, 30] becomes [10, -20, -30]. The part's own `at`, `rot` or
            // `scale` still override these, and the twin's parent is not taken over.
            rest.move *= acrossX;
            rest.rot *= -acrossX;
        }
        model.limbs.push_back(
            {name.text(),
             parent,
             {vec3Or(data, "at", rest.move), vec3Or(data, "rot", rest.rot), vec3Or(data, "scale", rest.scale)}});
        return static_cast<int>(model.limbs.size()) - 1;
    }

    std::set<std::string> begun;
};

/// Spells out the shapes of a model, and of all that it includes.
class ShapeGatherer {
public:
    ShapeGatherer(ModelFiles& files, const Data& description)
        : files(files),
          props(valueAt(description, "props")),
          palettes{files.commonPalette(), valueAt(description, "palette")} {}

    std::vector<Shape> gather(const Skeleton& skeleton) && {
        for (const Data& part : skeleton.declared) {
            // A seed of its own keeps one part's scatter still while another is edited.
            std::uint64_t seed = 0;
            for (const char letter : part["name"].text()) seed = Random(seed + letter).next();
            Random random(seed);
            addPart(skeleton, part, {.limb = skeleton.model.findLimb(part["name"].text())}, random);
        }
        return std::move(shapes);
    }

private:
    /// What surrounds an item.
    struct Scope {
        // A limb of the model being built, also while the shapes of an included model are
        // gathered.
        int limb;
        Mat4 placement{1};
        Shape::Style style;
        int depth = 0;

        // The new matrix goes on the right, so a shape is moved by its own placement first and by
        // its surroundings after that.
        Scope moved(const Mat4& by) const { return {limb, placement * by, style, depth}; }
    };

    void addPart(const Skeleton& skeleton, const Data& part, const Scope& scope, Random& random) {
        // A mirrored part without `shapes` borrows those of its twin, but not the twin's `add`.
        // Its own `add` is placed unmirrored.
        if (part.find("mirrorOf") && !part.find("shapes")) {
            addItems(valueAt(skeleton.part(part["mirrorOf"]), "shapes"), scope.moved(matrixOf({.scale = acrossX})),
                     random);
        }
        addItems(valueAt(part, "shapes"), scope, random);
        addItems(valueAt(part, "add"), scope, random);
    }

    void addItems(const Data& items, Scope scope, Random& outerRandom) {
        // `scope` is reused for all the items, so each style starts from this copy; otherwise one
        // item's style would leak into the next.
        const Shape::Style outerStyle = scope.style;
        for (const Data& item : items.items()) {
            item.allowOnly({"sphere", "box",   "capsule", "cylinder", "cone",  "dome",    "torus",  "wedge",  "blob",
                            "group",  "model", "palette", "at",       "rot",   "scale",   "mirror", "repeat", "scatter",
                            "c",      "top",   "round",   "taper",    "bend",  "sweep",   "peak",   "line",   "opacity",
                            "matte",  "unlit", "glow",    "flat",     "sides", "chequer", "keep",   "fine"});
            scope.style = readStyle(item, outerStyle);
            // Takes one number from the outer generator however many the item uses itself, so
            // changing an item's scatter leaves its later siblings in place. The copies share
            // `random`, so each can choose another colour or model.
            Random random(outerRandom.next());
            for (const Mat4& place : placeCopies(item, random)) addItem(item, scope.moved(place), random);
        }
    }

    void addItem(const Data& item, const Scope& scope, Random& random) {
        if (const Data* name = item.find("model"))
            return include(choose(*name, random), valueAt(item, "palette"), scope, random);
        if (const Data* group = item.find("group")) return addItems(*group, scope, random);

        const auto form = std::ranges::find_if(formNames, [&](const FormName& known) { return item.find(known.name); });
        if (form == std::end(formNames)) item.fail("expected a shape, a group or a model");
        const Paint color = readPaint(choose(item["c"], random), palettes);
        Shape& shape =
            shapes.emplace_back(Shape{.form = form->form,
                                      .size = readVec3(item[form->name]),
                                      .round = item.numberOr("round", form->usualRound),
                                      .taper = item.numberOr("taper", 1),
                                      .bend = readBend(valueAt(item, "bend")),
                                      .sweep = item.numberOr("sweep", 360),
                                      .peak = item.numberOr("peak", 1),
                                      .color = color,
                                      .topColor = item.find("top") ? readPaint(item["top"], palettes) : color,
                                      .style = scope.style,
                                      .limb = scope.limb,
                                      .placement = scope.placement});
        // A blob's height is overwritten before the check below, so the one in the description has
        // no effect.
        if (shape.form == Shape::Form::Blob) shape.size.y = 1e-4F;
        if (glm::any(glm::lessThanEqual(shape.size, Vec3(0)))) item.fail("sizes must be above 0");
    }

    void include(const Data& name, const Data& recoloring, Scope scope, Random& random) {
        // `scope` is a copy, so the depth counts nesting and not the number of inclusions: eight
        // levels are allowed, and the ninth fails.
        if (++scope.depth > deepestInclusion) name.fail("the model " + name.text() + " includes itself");
        // `props` belongs to the outermost model, which can thus swap what the models inside it
        // include, or drop it with an empty list.
        const Data* prop = props.find(name.text());
        if (prop && prop->isList() && prop->items().empty()) return;

        const Data& description = files.describe(prop ? choose(*prop, random) : name);
        const Skeleton skeleton(description);
        // The included model's limbs count only as matrices that place its shapes, so they do not
        // move on their own later.
        const auto matrices = skeleton.model.limbMatrices();
        // Searched from the end: the includer's recolouring, then the included model's palette,
        // then the outer ones. Both must go again afterwards, or the following items would be
        // coloured by them.
        palettes.insert(palettes.end(), {valueAt(description, "palette"), recoloring});
        for (const Data& part : skeleton.declared) {
            addPart(skeleton, part, scope.moved(matrices[skeleton.model.findLimb(part["name"].text())]), random);
        }
        palettes.resize(palettes.size() - 2);
    }

    static const Data& choose(const Data& choices, Random& random) {
        const auto all = choices.oneOrMany();
        if (all.empty()) choices.fail("there is nothing to choose from");
        return random.pick(all);
    }

    ModelFiles& files;
    Data props;
    std::vector<Data> palettes;
    std::vector<Shape> shapes;
};

}  // namespace

Model readRig(ModelFiles& files, const Data& description) {
    Skeleton skeleton(description);
    // The root counts towards this limit too, but the limbs of included models do not.
    if (skeleton.model.limbs.size() > Model::mostLimbs) description.fail("a model has too many parts");
    skeleton.model.shapes = ShapeGatherer(files, description).gather(skeleton);
    return std::move(skeleton.model);
}

}  // namespace korvane
