#include "engine/render/portrait.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace korvane {
namespace {

constexpr int oversampling = 2;
/// How much of the picture a model takes that is framed for itself.
constexpr float fill = 0.92F;
const Lighting studioLight{.toSun = {-0.55F, 0.62F, -0.56F}};

/// One in front, and the others in pairs behind it, each pair a little higher so that their faces show.
std::vector<Mat4> formation(const Model& model, const Face& face) {
    const Vec3 size = model.bounds.size();
    const float width = std::min(size.x, 0.8F * size.y);
    std::vector<Mat4> places;
    for (int copy = 0; copy < face.copies; ++copy) {
        const int pair = (copy + 1) / 2;
        const auto row = static_cast<float>(pair);
        const bool central = copy == 0 || (copy == 3 && face.copies == 4);
        const float side = central ? 0 : copy % 2 == 0 ? 1 : -1;
        const float out = row == 2 ? 0.36F : 0.62F;
        const Vec3 spot =
            face.spread * Vec3(side * out * width, 0.24F * row * size.y, -row * std::max(size.z, 0.6F * width));
        places.push_back(matrixOf({.rot = {0, -face.turn, 0}}) * matrixOf({spot, {0, face.turn, -7 * side}}));
    }
    return places;
}

std::vector<Vec3> posedPoints(const Model& model, const Face& face, std::span<const Mat4> places) {
    std::vector<Vec3> points;
    for (const Mat4& place : places) {
        const auto matrices = model.limbMatrices(face.pose, place);
        model.forEachSurface(Detail::Near, [&](const Shape& shape, const Surface& surface) {
            if (shape.form == Shape::Form::Blob) return;
            for (const auto& point : surface.points)
                points.emplace_back(matrices[shape.limb] * Vec4(point.position, 1));
        });
    }
    return points;
}

/// The eye's pose from which `points` just fill a picture whose half-sides at unit depth are `spread`.
Mat4 frame(std::vector<Vec3> points, const Face& face, Vec2 spread) {
    const Mat4 heading = matrixOf({.rot = {face.pitch, 180 - face.turn, 0}});
    // Slides each side of the view's pyramid up to the points; the apex lies where they meet.
    Extent lowSides;
    Extent highSides;
    Extent seen;
    for (Vec3& point : points) {
        point = point * glm::mat3(heading);
        lowSides.include(point + Vec3(spread * fill * point.z, 0));
        highSides.include(point - Vec3(spread * fill * point.z, 0));
        seen.include(point);
    }
    const Vec2 low = lowSides.low;
    const Vec2 high = highSides.high;
    const Vec2 distances = (high - low) / (2.0F * spread * fill);
    const float depth = (seen.center().z + std::max(distances.x, distances.y)) / face.zoom;
    const Vec2 middle = (low + high) / 2.0F + Vec2(0, face.focus * seen.size().y / 2);
    return heading * matrixOf({{middle, seen.center().z - depth}});
}

View viewOf(const Model& model, const Face& face, std::span<const Mat4> places, Vec2 size) {
    const float aspect = size.x / size.y;
    const float fov = glm::radians(face.fov);
    const Vec3 scale = model.limbs.front().rest.scale;
    const Mat4 eye = face.viewpoint && face.copies == 1
                         ? glm::inverse(glm::lookAt(face.viewpoint->eye * scale, face.viewpoint->at * scale, {0, 1, 0}))
                         : frame(posedPoints(model, face, places), face, std::tan(fov / 2) * Vec2(aspect, 1));
    const float distance = glm::distance(Vec3(eye[3]), model.bounds.center());
    return {eye, glm::perspective(fov, aspect, distance / 10, distance * 10), size};
}

}  // namespace

gl::Target PortraitStudio::draw(const Model& model, glm::ivec2 size, const PortraitOptions& options) {
    const Face& face = options.face ? *options.face : model.face;
    const auto places = formation(model, face);
    // In a small picture the finest triangles would be smaller than its pixels.
    const Detail detail = size.y > 200 ? Detail::Fine : Detail::Near;
    std::vector<Figure> figures;
    for (const Mat4& place : places) {
        figures.push_back({&model, place, &face.pose, &options.palette, options.team, Color(), detail});
    }

    const gl::TargetGuard guard;
    gl::Target target(size * oversampling);
    target.bind();
    gl::clear(Vec4(0));
    painter.begin(figures, viewOf(model, face, places, size), studioLight);
    painter.castShadows();
    painter.drawSolid();
    if (options.sunburst) sunburst.draw(face.burstInner, face.burstOuter, Vec2(size).x / Vec2(size).y);
    painter.drawTranslucent();
    painter.forget(model, detail);
    return target;
}

}  // namespace korvane
