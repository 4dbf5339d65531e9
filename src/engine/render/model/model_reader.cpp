/*
 * Builds a finished Model from its merged description, in an order that matters. The rig comes
 * first, since clips are read against the names of its limbs. The face comes last, because it may
 * hold a pose taken from one of the clips.
 */
#include "engine/content/optional_keys.h"
#include "engine/render/model/paints.h"
#include "engine/render/model/rig.h"

namespace korvane {
namespace {

constexpr int usualTriangles = 700;
/// As a part of the model's height.
constexpr float usualOutline = 0.01F;

/// The clip's description with the clips that it is `like` worked in. `patience` ends a loop.
Data wholeClip(const Data& clips, const Data& clip, std::size_t patience) {
    const Data* like = clip.find("like");
    if (!like) return clip;
    const Data* base = clips.find(like->text());
    if (!base) like->fail("there is no clip named " + like->text());
    // A chain without a loop is shorter than the number of clips. Two clips that are `like` each
    // other start with a patience of 2 and fail here on the third call, when it has reached 0.
    if (patience == 0) like->fail("the clip " + like->text() + " is like itself");
    return overlay(wholeClip(clips, *base, patience - 1), clip, 2);
}

void readClips(const Data& clips, Model& model) {
    std::vector<std::string> limbNames;
    // Kept in the order of the limbs, so a name's place in this list is the limb's index.
    for (const Model::Limb& limb : model.limbs) limbNames.push_back(limb.name);
    for (const auto& [name, clip] : clips.entries()) {
        model.clips[name] = Clip::read(wholeClip(clips, clip, clips.entries().size()), limbNames);
    }
}

void readFace(const Data& data, std::span<const Data> palettes, Model& model) {
    data.allowOnly(
        {"eye", "at", "fov", "turn", "pitch", "zoom", "focus", "burst", "copies", "spread", "clip", "phase"});
    Face& face = model.face;
    // `at` is read only along with `eye`; without `eye` the viewpoint stays as the Face had it.
    if (!valueAt(data, "eye").isNull()) face.viewpoint = {readVec3(data["eye"]), readVec3(data["at"])};
    face.fov = data.numberOr("fov", face.fov);
    face.turn = data.numberOr("turn", face.turn);
    face.pitch = data.numberOr("pitch", face.pitch);
    face.zoom = data.numberOr("zoom", face.zoom);
    face.focus = data.numberOr("focus", face.focus);
    face.copies = data.integerOr("copies", face.copies);
    face.spread = vec3Or(data, "spread", face.spread);
    if (const Data* burst = data.find("burst")) {
        if (burst->items().size() != 2) burst->fail("a burst has an inner and an outer colour");
        face.burstInner = readPaint(burst->items()[0], palettes).rgb;
        face.burstOuter = readPaint(burst->items()[1], palettes).rgb;
    }
    if (const Data* name = data.find("clip")) {
        const Clip* clip = model.findClip(name->text());
        if (!clip) name->fail("there is no clip named " + name->text());
        face.pose = model.poseAt(*clip, data.numberOr("phase", 0));
    }
}

}  // namespace

bool Model::exists(ContentStore& content, std::string_view name) {
    return ModelFiles::list(content).contains(name);
}

std::shared_ptr<const Model> Model::load(ContentStore& content, const std::string& name) {
    ModelFiles files(content);
    // The description lives inside `files`, so `files` has to outlast each use of it below.
    const Data& description = files.describe(files.commonPalette().withText(name));
    Model model = readRig(files, description);
    model.name = name;
    // Having a `grain` is what makes a model scenery, and scenery is measured without a triangle
    // count, even if it states one.
    model.scenery = description.find("grain") != nullptr;
    model.grain = description.numberOr("grain", model.grain);
    if (model.grain <= 0) description["grain"].fail("the grain must be above 0");
    model.measure(model.scenery ? std::nullopt : std::optional(description.integerOr("triangles", usualTriangles)));
    // Uses `bounds`, which nothing before `measure` fills in. A model 2 high gets an outline of
    // 0.02 by default.
    model.outline = description.numberOr("outline", usualOutline * model.bounds.size().y);

    readClips(valueAt(description, "clips"), model);
    // The last palette is asked first, so the model's own colours hide common ones of the same
    // name.
    const Data palettes[] = {files.commonPalette(), valueAt(description, "palette")};
    readFace(valueAt(description, "face"), palettes, model);
    return std::make_shared<Model>(std::move(model));
}

}  // namespace korvane
