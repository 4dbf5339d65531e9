#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/color.h"
#include "engine/render/model/extent.h"
#include "engine/render/model/shape.h"

namespace korvane {

class ContentStore;

/// What the colour named `team` stands for on either side.
inline constexpr Color blueTeam{0.24F, 0.48F, 0.94F};
inline constexpr Color redTeam{0.93F, 0.24F, 0.26F};

/// How finely a model is cut into triangles.
enum class Detail { Field, Near, Fine };

/// Colours that replace a model's own, by name.
using Palette = std::map<std::string, Paint, std::less<>>;

/// How a model sits for its portrait.
struct Face {
    /// In the units that the model is written in.
    struct Viewpoint {
        Vec3 eye;
        Vec3 at;
    };

    std::optional<Viewpoint> viewpoint;  ///< Without one the model is framed by the next four.
    float turn = 14;                     ///< Degrees around to the model's left.
    float pitch = 7;                     ///< Degrees from above.
    float zoom = 1;
    float focus = 0;  ///< The height that is in the middle, from -1 at the feet to 1 at the top.
    float fov = 23;
    Vec3 burstInner{1, 0.8F, 0.42F};
    Vec3 burstOuter{0.56F, 0.2F, 0.6F};
    int copies = 1;
    Vec3 spread{1};  ///< Scales how far aside, above and behind the first the other copies stand.
    Pose pose;
};

/// A figure of rigid limbs that carry shapes, with the clips that move it. docs/models.md gives the format.
struct Model {
    struct Limb {
        std::string name;
        int parent;  ///< Earlier in the list; the first limb, "root", has none.
        LimbPose rest;
    };

    static constexpr std::string_view kind = "model";
    static bool exists(ContentStore& content, std::string_view name);
    static std::shared_ptr<const Model> load(ContentStore& content, const std::string& name);

    /// What one shader can be given.
    static constexpr std::size_t mostLimbs = 48;

    /// -1 if there is none.
    int findLimb(std::string_view limbName) const;
    const Clip* findClip(std::string_view clipName) const;
    Pose poseAt(const Clip& clip, float phase) const;
    /// From each limb's space to the one that `placement` leads to.
    std::vector<Mat4> limbMatrices(const Pose& pose = {}, const Mat4& placement = Mat4(1)) const;

    /// How far the triangles of `detail` stray from the true surface, in world units.
    float errorAt(Detail detail) const;
    /// Calls `visit` with each shape that shows at `detail`.
    void forEachSurface(Detail detail, const std::function<void(const Shape&, const Surface&)>& visit) const;
    /// The corners of the solid triangles at rest, three by three, clockwise from outside: what a collider needs.
    std::vector<Vec3> triangles() const;
    /// Sets `bounds`, and chooses the finest `grain` that keeps the field's detail within `budget` triangles.
    void measure(std::optional<int> budget);

    std::string name;
    std::vector<Limb> limbs;
    std::vector<Shape> shapes;
    std::map<std::string, Clip, std::less<>> clips;
    Face face;
    Extent bounds;         ///< At rest.
    float outline = 0;     ///< Width in world units.
    float grain = 1;       ///< The error of `Detail::Field`.
    bool scenery = false;  ///< Has that one detail only, and is culled piece by piece.
};

Mat4 matrixOf(const LimbPose& pose);

}  // namespace korvane
