/*
 * Poses a model's limbs, cuts its shapes into surfaces and chooses how coarse those may be.
 * `limbMatrices` chains each limb to its parent, and the other methods use the result at rest to
 * judge scale or place points. `forEachSurface` is the common way to the surfaces, with the error
 * from `errorAt`. That error depends on `bounds` and `grain`, so `measure` has to run once the
 * limbs and shapes are in place.
 */
#include "engine/render/model/model.h"

#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

/// On the field, a shape whose longest half-extent is under this many errors is left out.
constexpr float smallestShape = 1.0F;
/// The range in which a grain is sought, as parts of the model's diagonal.
constexpr float finestGrain = 0.0015F;
constexpr float coarsestGrain = 0.016F;

float largest(Vec3 values) {
    return std::max({values.x, values.y, values.z});
}

float largestScale(const Mat4& matrix) {
    return largest({glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])});
}

// `error` must be in the shape's own units, like its size.
bool shows(const Shape& shape, Detail detail, float error) {
    if (detail != Detail::Field || shape.style.shown == Shape::Shown::Always) return true;
    return shape.style.shown != Shape::Shown::CloseUp && largest(shape.size) >= smallestShape * error;
}

}  // namespace

Mat4 matrixOf(const LimbPose& pose) {
    return compose(pose.move, euler(pose.rot), pose.scale);
}

int Model::findLimb(std::string_view limbName) const {
    const auto limb = std::ranges::find(limbs, limbName, &Limb::name);
    return limb == limbs.end() ? -1 : static_cast<int>(limb - limbs.begin());
}

const Clip* Model::findClip(std::string_view clipName) const {
    const auto clip = clips.find(clipName);
    return clip == clips.end() ? nullptr : &clip->second;
}

Pose Model::poseAt(const Clip& clip, float phase) const {
    Pose pose(limbs.size());
    clip.sample(phase, pose);
    return pose;
}

std::vector<Mat4> Model::limbMatrices(const Pose& pose, const Mat4& placement) const {
    std::vector<Mat4> matrices;
    matrices.reserve(limbs.size());
    for (const auto& [limbName, parent, rest] : limbs) {
        const LimbPose away = matrices.size() < pose.size() ? pose[matrices.size()] : LimbPose();
        // The root carries the model's scale, and moves in the same units as the other limbs.
        const Vec3 move = parent < 0 ? away.move * rest.scale : away.move;
        // Angles are added and scales multiplied, so a default pose leaves the limb at rest. The
        // line after it relies on parents standing earlier in the list.
        const Mat4 local = matrixOf({rest.move + move, rest.rot + away.rot, rest.scale * away.scale});
        matrices.push_back((parent < 0 ? placement : matrices[parent]) * local);
    }
    return matrices;
}

float Model::errorAt(Detail detail) const {
    const float diagonal = glm::length(bounds.size());
    if (scenery || detail == Detail::Field) return grain;
    // The finer details never get coarser than the field's: with a diagonal of 100, `Near` allows
    // 0.16, or the grain if that is less.
    return std::min(grain, diagonal * (detail == Detail::Near ? 0.0016F : 0.00012F));
}

void Model::forEachSurface(Detail detail, const std::function<void(const Shape&, const Surface&)>& visit) const {
    const auto matrices = limbMatrices();
    for (const Shape& shape : shapes) {
        // The error is in world units, but the surface is cut before it is scaled: an error of
        // 0.02 at a scale of 2 becomes 0.01.
        const float error = errorAt(detail) / largestScale(matrices[shape.limb] * shape.placement);
        if (shows(shape, scenery ? Detail::Field : detail, error)) visit(shape, tessellate(shape, error));
    }
}

std::vector<Vec3> Model::triangles() const {
    const auto matrices = limbMatrices();
    std::vector<Vec3> corners;
    forEachSurface(Detail::Field, [&](const Shape& shape, const Surface& surface) {
        if (shape.isTranslucent()) return;
        for (const auto& triangle : surface.triangles) {
            for (const int corner : triangle.corners) {
                corners.emplace_back(matrices[shape.limb] * Vec4(surface.points[corner].position, 1));
            }
        }
    });
    return corners;
}

void Model::measure(std::optional<int> budget) {
    const auto matrices = limbMatrices();
    for (const Shape& shape : shapes) {
        for (const auto& point : tessellate(shape, largest(shape.size) / 20).points) {
            bounds.include(matrices[shape.limb] * Vec4(point.position, 1));
        }
    }
    if (!budget) return;

    // Counts with the current `grain`, so that must be set before each call.
    const auto fits = [&] {
        std::size_t count = 0;
        forEachSurface(Detail::Field, [&](const Shape&, const Surface& surface) { count += surface.triangles.size(); });
        return std::cmp_less_equal(count, *budget);
    };
    float tooFine = glm::length(bounds.size()) * finestGrain;
    float enough = glm::length(bounds.size()) * coarsestGrain;
    // Halving by the geometric mean narrows the ratio between the ends, from about 10.7 to under
    // 1.04 after six rounds.
    for (int halving = 0; halving < 6; ++halving) {
        grain = std::sqrt(tooFine * enough);
        (fits() ? enough : tooFine) = grain;
    }
    // The last grain tried may have been too fine. `enough` is the finest that fitted, or the
    // coarsest end if none did.
    grain = enough;
}

}  // namespace korvane
