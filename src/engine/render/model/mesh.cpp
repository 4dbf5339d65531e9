/*
 * Builds one vertex list and one index list from a model's surfaces, cut into pieces that can be
 * drawn or culled singly. `forEachSurface` hands over the shapes that show, and `ShapeWriter`
 * appends their vertices at once, while their indices wait in a map under a `PieceKey`. Once all
 * shapes are in, the indices are laid out in key order, which makes each piece one unbroken run.
 * Positions stay in limb space, but bounds are taken with the limbs at rest.
 */
#include "engine/render/model/mesh.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace korvane {
namespace {

/// Scenery is culled in squares of this side.
constexpr float pieceSide = 16;
/// On the field, thinner outlines would only be noise.
constexpr float thinnestFieldLine = 0.75F;
constexpr float longestMitre = 1.6F;

/// Twice the triangle's area long, so that in a sum large faces stay flat and small bevels take the curve.
Vec3 areaNormal(const Surface& surface, const Surface::Triangle& triangle) {
    const auto at = [&](int corner) { return surface.points[triangle.corners[corner]].position; };
    return glm::cross(at(1) - at(0), at(2) - at(0));
}

// A zero vector, as from a triangle without area, becomes straight up instead of a division by
// zero.
Vec3 unit(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : Vec3(0, 1, 0);
}

/// For each point, the step that moves the faces around it out by about one unit.
std::vector<Vec3> mitres(const Surface& surface) {
    std::vector<Vec3> ways(surface.points.size());
    for (const auto& triangle : surface.triangles) {
        const auto at = [&](int corner) { return surface.points[triangle.corners[corner % 3]].position; };
        for (int corner = 0; corner < 3; ++corner) {
            // Weighting by the angle at the corner makes a flat side count the same whether one
            // triangle or two meet there. The clamp below keeps rounding from taking `acos` out of
            // its range.
            const float cosine = glm::dot(unit(at(corner + 1) - at(corner)), unit(at(corner + 2) - at(corner)));
            ways[triangle.corners[corner]] +=
                unit(areaNormal(surface, triangle)) * std::acos(std::clamp(cosine, -1.0F, 1.0F));
        }
    }
    // This needs a second pass, since a way is final only when all triangles have been added to
    // it.
    std::vector<float> leastRise(ways.size(), 1);
    for (const auto& triangle : surface.triangles) {
        for (const int point : triangle.corners) {
            leastRise[point] =
                std::min(leastRise[point], glm::dot(unit(ways[point]), unit(areaNormal(surface, triangle))));
        }
    }
    // Dividing by the smallest cosine moves even the most tilted face out by a full unit. On a
    // cube's edge that is 1 / 0.707 = 1.41; at its corner it would be 1 / 0.577 = 1.73, so the
    // limit holds it to 1.6. The limit also covers cosines of zero or less.
    for (std::size_t i = 0; i < ways.size(); ++i) ways[i] = unit(ways[i]) / std::max(leastRise[i], 1 / longestMitre);
    return ways;
}

// Appends one shape to the shared vertices. It keeps references to the shape, surface and palette,
// so all of them must outlive it.
class ShapeWriter {
public:
    ShapeWriter(const Shape& shape, const Surface& surface, const Palette& palette, std::vector<Mesh::Vertex>& vertices)
        : shape(shape),
          surface(surface),
          bottom(recolored(shape.color, palette)),
          top(recolored(shape.topColor, palette)),
          vertices(vertices) {}

    void writeSkin(std::vector<std::uint32_t>& indices) {
        const std::size_t first = vertices.size();
        std::map<std::pair<int, int>, std::uint32_t> written;
        for (const auto& triangle : surface.triangles) {
            for (const int point : triangle.corners) {
                // A point gets one vertex for each patch that uses it. Normals are thus smoothed
                // within a patch, and the edge between two patches stays sharp.
                const auto [known, isNew] = written.try_emplace({point, triangle.patch}, vertices.size());
                if (isNew) vertices.push_back(vertexAt(surface.points[point]));
                vertices[known->second].normal += areaNormal(surface, triangle);
                indices.push_back(known->second);
            }
        }
        // Only this shape's vertices are scaled, as those before `first` belong to shapes already
        // written.
        for (auto& vertex : std::span(vertices).subspan(first)) vertex.normal = unit(vertex.normal);
    }

    // The hull has exactly one vertex for each point, in the same order, so `first` plus the
    // corner finds it. Sharing them across patches keeps the hull from splitting open at sharp
    // edges when it is pushed out.
    void writeHull(std::vector<std::uint32_t>& indices) {
        const std::size_t first = vertices.size();
        const auto ways = mitres(surface);
        for (std::size_t point = 0; point < ways.size(); ++point) {
            Mesh::Vertex& vertex = vertices.emplace_back(vertexAt(surface.points[point]));
            vertex.normal = ways[point];
            vertex.line = shape.style.line;
            vertex.tilesPerUnit = 0;
        }
        for (const auto& triangle : surface.triangles) {
            // Swapping two corners reverses the winding, which turns the hull inside out.
            for (const int corner : {0, 2, 1}) indices.push_back(first + triangle.corners[corner]);
        }
    }

private:
    static const Paint& recolored(const Paint& paint, const Palette& palette) {
        const auto other = palette.find(paint.name);
        return other == palette.end() ? paint : other->second;
    }

    Mesh::Vertex vertexAt(const Surface::Point& point) const {
        const auto bytes = [](Vec4 values) { return glm::u8vec4(glm::round(glm::clamp(values, 0.0F, 1.0F) * 255.0F)); };
        const Shape::Style& style = shape.style;
        // A blob fades to nothing where `along` is 0.
        const float opacity = style.opacity * (shape.form == Shape::Form::Blob ? point.along : 1);
        return {.position = point.position,
                .color = bytes({glm::mix(bottom.rgb, top.rgb, point.along), opacity}),
                .traits = {shape.limb, 255 * glm::mix(bottom.team, top.team, point.along), style.finish, 0},
                .tilesPerUnit = style.chequer > 0 ? 1 / style.chequer : 0};
    }

    const Shape& shape;
    const Surface& surface;
    const Paint& bottom;
    const Paint& top;
    std::vector<Mesh::Vertex>& vertices;
};

Mesh::Pass passOf(const Shape& shape) {
    if (shape.isTranslucent()) return Mesh::Pass::Translucent;
    return shape.style.chequer > 0 ? Mesh::Pass::Chequered : Mesh::Pass::Solid;
}

/// Pieces are drawn in the order of their keys: the ground after what stands on it, so that less is painted over.
using PieceKey = std::tuple<Mesh::Pass, bool, int, int>;

PieceKey pieceOf(const Model& model, const Shape& shape, const Extent& bounds) {
    const bool wide = std::max(bounds.size().x, bounds.size().z) > pieceSide;
    // The flag puts wide opaque shapes after the other opaque ones of their pass, but wide
    // translucent shapes before the other translucent ones. Only the smaller shapes of scenery are
    // split by square.
    if (!model.scenery || wide) return {passOf(shape), wide != shape.isTranslucent(), 0, 0};
    // Rounding down keeps squares equal on both sides of zero: a centre at x = 20 falls in square
    // 1, and one at x = -3 in square -1, not 0.
    const glm::ivec3 square = glm::floor(bounds.center() / pieceSide);
    return {passOf(shape), shape.isTranslucent(), square.x, square.z};
}

}  // namespace

Mesh::Mesh(const Model& model, Detail detail, const Palette& palette) {
    struct Gathered {
        std::vector<std::uint32_t> skins;
        std::vector<std::uint32_t> hulls;
        Extent bounds;
    };
    std::map<PieceKey, Gathered> gathered;
    const auto matrices = model.limbMatrices();
    const float thinnestLine = detail == Detail::Field && !model.scenery ? thinnestFieldLine : 0.01F;

    model.forEachSurface(detail, [&](const Shape& shape, const Surface& surface) {
        Extent bounds;
        for (const auto& point : surface.points) bounds.include(matrices[shape.limb] * Vec4(point.position, 1));
        Gathered& piece = gathered[pieceOf(model, shape, bounds)];
        piece.bounds.include(bounds.low);
        piece.bounds.include(bounds.high);

        ShapeWriter writer(shape, surface, palette, vertices);
        writer.writeSkin(piece.skins);
        if (model.outline > 0 && shape.style.line >= thinnestLine && !shape.isTranslucent())
            writer.writeHull(piece.hulls);
    });

    // Hulls come last, when the depth test spares all of them but the outline.
    for (const auto& [key, piece] : gathered) {
        // The start of the run is the size of `indices` before this piece's own are added, so this
        // must come before the inserts.
        pieces.push_back({std::get<Pass>(key), indices.size(), piece.skins.size() + piece.hulls.size(), piece.bounds});
        indices.insert(indices.end(), piece.skins.begin(), piece.skins.end());
        indices.insert(indices.end(), piece.hulls.begin(), piece.hulls.end());
        outlineTriangles += piece.hulls.size() / 3;
    }
}

}  // namespace korvane
