#pragma once

#include <list>
#include <map>
#include <optional>
#include <span>

#include "engine/render/model/mesh.h"
#include "engine/render/toon_shader.h"
#include "engine/render/view.h"

namespace korvane {

/// One model, to be drawn once.
struct Figure {
    const Model* model;
    Mat4 placement{1};
    const Pose* pose = nullptr;
    const Palette* palette = nullptr;
    Color team = blueTeam;
    Color tint;
    std::optional<Detail> detail;  ///< Without one, the size on the screen decides.
};

/// Tips a model over by `degrees`, about its feet and away from the eye, to show a high camera more than its scalp.
Mat4 leanedAway(const Mat4& placement, const View& view, float degrees);

/// Draws models in toon light, and keeps their meshes on the graphics card.
class ModelPainter {
public:
    /// Call `drawSolid` and then `drawTranslucent`; the figures must outlive both. What is out of view is dropped.
    void begin(std::span<const Figure> figures, const View& view, const Lighting& lighting);
    /// Makes the next `drawSolid` cast shadows, which is too slow for anything but a still picture.
    void castShadows();
    void drawSolid();
    void drawTranslucent();

    /// Frees meshes that were needed only once.
    void forget(const Model& model, Detail detail);
    /// Sent since `begin`, outlines included.
    std::size_t triangleCount() const { return cornersSent / 3; }

private:
    struct Uploaded {
        Detail detail;
        Palette palette;
        gl::Geometry geometry;
        std::vector<Mesh::Piece> pieces;
    };
    struct Job {
        const Figure* figure;
        const Uploaded* mesh;
        std::vector<Vec4> limbRows;
        Extent bounds;
        Vec2 outline;
    };

    const Uploaded& upload(const Figure& figure, Detail detail);
    gl::Shader& use(Toon variant);
    void draw(gl::Shader& shader, const Job& job, Mesh::Pass pass, float opacity = 1);

    std::map<Toon, gl::Shader> shaders;
    TextMap<std::list<Uploaded>> meshes;
    std::optional<gl::Target> sunDepths;

    std::optional<View> view;
    Lighting lighting;
    std::optional<Mat4> worldToSun;
    std::vector<Job> jobs;
    std::size_t cornersSent = 0;
};

}  // namespace korvane
