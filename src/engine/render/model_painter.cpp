/*
 * Turns the figures of a frame into jobs, then draws those jobs in several passes. `begin` comes
 * first: it drops what is out of view, picks a level of detail, uploads meshes that are not yet
 * cached and fills `jobs`. `castShadows`, if wanted, must follow it and come before `drawSolid`;
 * `drawTranslucent` comes last, because it blends over what is already there. The passes share
 * `view`, `lighting`, `worldToSun` and `jobs`, go through `use` for what is common to the frame,
 * and through `draw` for what belongs to one figure.
 */
#include "engine/render/model_painter.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace korvane {
namespace {

using Pass = Mesh::Pass;
using gl::State;

/// In pixels.
constexpr float toleratedError = 1.6F;
constexpr float thinnestOutline = 1.1F;
/// Limbs in motion reach beyond the bounds at rest by up to this part of their size.
constexpr float reachInMotion = 0.5F;
constexpr int shadowMapSide = 1024;

// Takes the coarsest detail whose error stays under the tolerated one. `pixel` is measured in the
// model's own units: at 0.01 the limit is 0.016, so errors of 0.02 for Field and 0.01 for Near
// give Near.
Detail detailFor(const Model& model, float pixel) {
    if (model.scenery || model.errorAt(Detail::Field) < toleratedError * pixel) return Detail::Field;
    return model.errorAt(Detail::Near) < toleratedError * pixel ? Detail::Near : Detail::Fine;
}

// Each limb takes three rows in a row, so limb 2 starts at index 6. The fourth row of an affine
// matrix is always 0, 0, 0, 1 and is left out.
std::vector<Vec4> limbRowsOf(const Figure& figure) {
    const Pose rest;
    std::vector<Vec4> rows;
    rows.reserve(3 * figure.model->limbs.size());
    for (const Mat4& matrix : figure.model->limbMatrices(figure.pose ? *figure.pose : rest, figure.placement)) {
        rows.insert(rows.end(), {glm::row(matrix, 0), glm::row(matrix, 1), glm::row(matrix, 2)});
    }
    return rows;
}

// `toSun` is relative to the camera's heading, so the light turns with the view but keeps its
// height. Only the level part of the view's right counts; if nothing is left of it, the world's x
// axis stands in, as a zero vector cannot be normalized.
Vec3 sunDirection(const View& view, const Lighting& lighting) {
    const Vec3 up{0, 1, 0};
    const Vec3 across = view.right() * Vec3(1, 0, 1);
    const Vec3 right = glm::length(across) > 0 ? glm::normalize(across) : Vec3(1, 0, 0);
    return glm::normalize(glm::mat3(right, up, glm::cross(right, up)) * lighting.toSun);
}

// A ghost is left out by `drawSolid` and drawn whole by `drawTranslucent`, its solid pieces too.
bool isGhost(const Figure& figure) {
    return figure.tint.a < 1;
}

}  // namespace

// The rotation is about the world's origin and would carry the model off, so the old translation
// is put back.
Mat4 leanedAway(const Mat4& placement, const View& view, float degrees) {
    Mat4 leaned = glm::rotate(Mat4(1), glm::radians(degrees), view.right()) * placement;
    leaned[3] = placement[3];
    return leaned;
}

void ModelPainter::begin(std::span<const Figure> figures, const View& newView, const Lighting& newLighting) {
    view = newView;
    lighting = newLighting;
    // A shadow map holds for one set of jobs; without this reset `drawSolid` would go on using the
    // last one.
    worldToSun.reset();
    jobs.clear();
    cornersSent = 0;
    for (const Figure& figure : figures) {
        const Model& model = *figure.model;
        if (model.bounds.empty() || figure.tint.a <= 0) continue;
        const Extent bounds = model.bounds.moved(figure.placement);
        // Half the size is added on each side: a box from -1 to 1 is tested as -2 to 2.
        const Vec3 margin = bounds.size() * reachInMotion;
        if (!view->sees({bounds.low - margin, bounds.high + margin})) continue;

        // The determinant is the change in volume, so its cube root is the scale along one axis: 8
        // gives 2. A mirrored placement has a negative one, hence the absolute value.
        const float scale = std::cbrt(std::abs(glm::determinant(figure.placement)));
        // What is beside the eye has no depth, yet shows little of itself.
        const float pixel = view->pixelAt(std::max(view->depthOf(bounds.center()), 2 * glm::length(bounds.size())));
        const float thinnest = model.scenery && !view->isOrthographic() ? 0 : thinnestOutline * pixel;
        const Uploaded& mesh = upload(figure, figure.detail.value_or(detailFor(model, pixel / scale)));
        jobs.push_back({&figure, &mesh, limbRowsOf(figure), bounds, {model.outline * scale, thinnest}});
    }
}

// The cache tells meshes apart by model name, detail and palette. Jobs keep the address of the
// result, which a list leaves in place when later versions are added.
const ModelPainter::Uploaded& ModelPainter::upload(const Figure& figure, Detail detail) {
    const Palette none;
    const Palette& palette = figure.palette ? *figure.palette : none;
    auto& versions = meshes[figure.model->name];
    for (const Uploaded& version : versions) {
        if (version.detail == detail && version.palette == palette) return version;
    }

    using Vertex = Mesh::Vertex;
    constexpr auto bytes = gl::Attribute::Type::UnitByte;
    gl::Geometry geometry(sizeof(Vertex), {{3, offsetof(Vertex, position)},
                                           {3, offsetof(Vertex, normal)},
                                           {4, offsetof(Vertex, color), bytes},
                                           {4, offsetof(Vertex, traits), bytes},
                                           {2, offsetof(Vertex, line)}});
    const Mesh mesh(*figure.model, detail, palette);
    geometry.setVertices(mesh.vertices);
    geometry.setIndices(mesh.indices);
    return versions.emplace_back(Uploaded{detail, palette, std::move(geometry), mesh.pieces});
}

// Jobs may point at the meshes about to go, so they are cleared first, and drawing again needs a
// new `begin`. Versions in every palette go, but only at this detail.
void ModelPainter::forget(const Model& model, Detail detail) {
    jobs.clear();
    auto& versions = meshes[model.name];
    versions.remove_if([&](const Uploaded& version) { return version.detail == detail; });
}

gl::Shader& ModelPainter::use(Toon variant) {
    if (!shaders.contains(variant)) shaders.emplace(variant, makeToonShader(variant));
    gl::Shader& shader = shaders.at(variant);
    const float fogDepth = lighting.fogRange.y - lighting.fogRange.x;
    // The dot product of this plane and a point is 0 where the fog starts and 1 where it is full:
    // with a range of 20 to 60, a depth of 30 gives 0.25. An empty range sends a zero plane, which
    // avoids dividing by zero.
    const Vec4 fogPlane{view->forward(), view->depthOf(Vec3(0)) - lighting.fogRange.x};
    shader.use();
    shader.set("worldToClip", view->worldToClip);
    shader.set("worldToSun", worldToSun.value_or(Mat4(1)));
    // The last component tells a direction (0), the same for all points under an orthographic
    // view, from a position (1).
    shader.set("eye", view->isOrthographic() ? Vec4(-view->forward(), 0) : Vec4(view->position(), 1));
    shader.set("fogPlane", fogDepth > 0 ? fogPlane / fogDepth : Vec4(0));
    shader.set("toSun", sunDirection(*view, lighting));
    shader.set("sun", Vec3(lighting.sun.vector()));
    shader.set("shade", Vec3(lighting.shade.vector()));
    shader.set("rim", Vec3(lighting.rim.vector()));
    shader.set("fog", Vec3(lighting.fog.vector()));
    return shader;
}

void ModelPainter::draw(gl::Shader& shader, const Job& job, Pass pass, float opacity) {
    const Figure& figure = *job.figure;
    bool prepared = false;
    for (const Mesh::Piece& piece : job.mesh->pieces) {
        if (piece.pass != pass) continue;
        // Only scenery is tested piece by piece. The test moves a piece by the figure's placement
        // alone and knows nothing of its pose.
        if (figure.model->scenery && !view->sees(piece.bounds.moved(figure.placement))) continue;
        // The figure's values are sent with its first piece that is drawn, so a figure with
        // nothing in this pass costs no uniforms.
        if (!std::exchange(prepared, true)) {
            shader.set("limbRows", job.limbRows);
            shader.set("team", Vec3(figure.team.vector()));
            shader.set("tint", figure.tint.vector() * Vec4(1, 1, 1, opacity));
            shader.set("outline", job.outline);
        }
        job.mesh->geometry.draw(piece.first, piece.count);
        cornersSent += piece.count;
    }
}

void ModelPainter::castShadows() {
    if (jobs.empty()) return;
    Extent all;
    for (const Job& job : jobs) {
        all.include(job.bounds.low);
        all.include(job.bounds.high);
    }
    // Half the diagonal would just enclose the box from any direction; 0.6 leaves a margin. A
    // diagonal of 10 gives a radius of 6 where 5 would do.
    const float radius = glm::length(all.size()) * 0.6F;
    worldToSun = glm::ortho(-radius, radius, -radius, radius, -radius, radius) *
                 glm::lookAt(all.center(), all.center() - sunDirection(*view, lighting), view->right());

    const gl::TargetGuard guard;
    if (!sunDepths) sunDepths.emplace(glm::ivec2(shadowMapSide));
    sunDepths->bind();
    gl::clear(Vec4(1));
    gl::apply({.depth = State::Depth::TestAndWrite, .faces = State::Faces::Front});
    // `worldToSun` has to be set by now, as `use` hands it to the shader.
    gl::Shader& shader = use(Toon::Depth);
    for (const Job& job : jobs) draw(shader, job, Pass::Solid);
}

void ModelPainter::drawSolid() {
    // Small things stand on large ones: drawn first, they spare the pixels behind them.
    std::ranges::stable_sort(jobs, {}, [](const Job& job) {
        // Whatever is not scenery shares one key and keeps its order; scenery follows, from narrow
        // to wide.
        return std::pair(job.figure->model->scenery, job.figure->model->scenery ? job.bounds.size().x : 0);
    });
    gl::apply({.depth = State::Depth::TestAndWrite, .faces = State::Faces::Front});
    if (worldToSun) sunDepths->texture().bind();
    for (const Pass pass : {Pass::Chequered, Pass::Solid}) {
        gl::Shader& shader = use(worldToSun ? Toon::Shadowed : pass == Pass::Chequered ? Toon::Chequered : Toon::Plain);
        for (const Job& job : jobs) {
            if (!isGhost(*job.figure)) draw(shader, job, pass);
        }
    }
}

void ModelPainter::drawTranslucent() {
    std::ranges::stable_sort(jobs, {}, [&](const Job& job) {
        // Scenery comes first, then the rest from far to near, as blending needs: depths of 12 and
        // 30 give keys of -12 and -30, so 30 is drawn first.
        return std::pair(!job.figure->model->scenery, -view->depthOf(job.bounds.center()));
    });
    gl::Shader& shader = use(Toon::Plain);
    for (const Job& job : jobs) {
        if (isGhost(*job.figure)) {
            // The invisible first coat leaves only depth, so that the second shows the skin and not the insides.
            gl::apply({State::Blend::Premultiplied, State::Depth::TestAndWrite, State::Faces::Front});
            for (const float opacity : {0.0F, 1.0F}) {
                for (const Pass pass : {Pass::Solid, Pass::Chequered}) draw(shader, job, pass, opacity);
            }
        }
        // Set again for each job, since a ghost turns depth writing on. Translucent pieces only
        // test depth, so they do not hide one another.
        gl::apply({State::Blend::Premultiplied, State::Depth::Test, State::Faces::Front});
        draw(shader, job, Pass::Translucent);
    }
}

}  // namespace korvane
