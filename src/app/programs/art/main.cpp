// Draws models to one picture, for whoever is shaping them.
#include <CLI/CLI.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/programs/art/sheet.h"
#include "engine/render/gl_context.h"
#include "engine/render/model/model_files.h"
#include "engine/render/portrait.h"

namespace korvane {
namespace {

// Frames are taken at 0, 1/8 and so on up to 7/8. The end of the clip is left out, as in a loop it
// would repeat the start.
constexpr int framesPerClip = 8;
constexpr float battlePitch = 63.769F;
constexpr float battleLean = 28;
/// In a window 960 pixels high.
constexpr float battlePixelsPerUnit = 9.2F;
const Vec4 lawn{0.49F, 0.76F, 0.29F, 1};

// What the command line asks for. The values here are the defaults that the help text shows.
struct Request {
    std::vector<std::string> models;
    std::vector<std::string> clips;
    std::string file = "sheet.png";
    int height = 300;
    int width = 1500;
    bool facesOnly = false;
    bool red = false;
};

// Draws models one after another and gathers the pictures on a sheet. The order of the members
// matters: `context` is made before the painter and the studio that draw with it, and destroyed
// after them. The request is held by reference, so it must outlive the artist.
class Artist {
public:
    // A cell is four fifths as wide as it is high: 240 by 300 for the default height.
    explicit Artist(const Request& request)
        : request(request), cell(request.height * 4 / 5, request.height), sheet(request.width) {}

    void draw(const Model& model) {
        addPortrait(model, model.face, cell, true);
        // Returns without ending the row, so that the faces of all the models stand side by side
        // until the sheet's width is full.
        if (request.facesOnly) return;

        for (const float turn : {-35.0F, 90.0F, 200.0F}) addPortrait(model, {.turn = turn, .pitch = 15}, cell, false);
        addBattleView(model, 1);
        addBattleView(model, 2);
        sheet.endRow();
        for (const std::string& name : request.clips) {
            // A clip the model does not have is passed over, since one list of clips serves all
            // the models.
            if (const Clip* clip = model.findClip(name)) addFrames(model, *clip);
        }
    }

    Bitmap finish() const { return sheet.compose(); }

private:
    void addPortrait(const Model& model, const Face& face, glm::ivec2 size, bool sunburst) {
        const PortraitOptions options{.sunburst = sunburst, .team = request.red ? redTeam : blueTeam, .face = face};
        sheet.add(studio.draw(model, size, options).read(), 2);
    }

    void addFrames(const Model& model, const Clip& clip) {
        const Vec3 scale = model.limbs.front().rest.scale;
        const Vec3 middle = model.bounds.center() / scale;
        // Worked out once for the whole clip, so the eye stays put and any movement from frame to
        // frame is the model's own. Its distance grows with the model's size. The bounds are first
        // divided by the scale of the first limb.
        const Vec3 eye = middle + Vec3(2.1F, 0.6F, 1.7F) * glm::length(model.bounds.size() / scale);
        for (int frame = 0; frame < framesPerClip; ++frame) {
            const Pose pose = model.poseAt(clip, static_cast<float>(frame) / framesPerClip);
            // Frames are square, with sides three fifths of the cell's height: 180 for a cell of
            // 300.
            addPortrait(model, {.viewpoint = {{eye, middle}}, .pose = pose}, glm::ivec2(cell.y * 3 / 5), false);
        }
        sheet.endRow();
    }

    /// As the battle camera shows it, walking four ways, in a window of `zoom` times the usual size.
    void addBattleView(const Model& model, float zoom) {
        // Half of what the view spans, in units of the field. A cell of 240 by 300 at zoom 1 gives
        // about 13 by 16.3. Zoom 2 halves both, so the model looks twice as large in a picture of
        // the same size.
        const Vec2 half = Vec2(cell) / (2 * battlePixelsPerUnit * zoom);
        const View view(matrixOf({.rot = {battlePitch, 0, 0}}),
                        glm::ortho(-half.x, half.x, -half.y, half.y, -200.F, 200.F), cell);
        std::vector<Figure> figures;
        for (const auto& [x, z, turn] : {std::tuple(-1, 1, 180), {1, 1, 230}, {-1, -1, 0}, {1, -1, 70}}) {
            // Puts one figure in each quarter, half way from the middle to the edges: 6.5 and 8.2
            // for the spans above. All are then shifted along z by half the model's height.
            const Vec3 spot = Vec3(x * half.x, 0, z * half.y) / 2.0F - Vec3(0, 0, model.bounds.size().y / 2);
            // Scenery is not leaned.
            const Mat4 placement = leanedAway(matrixOf({spot, {0, turn, 0}}), view, model.scenery ? 0 : battleLean);
            // Both teams are always shown here, whatever the request says about red.
            figures.push_back({.model = &model, .placement = placement, .team = z > 0 ? redTeam : blueTeam});
        }
        const gl::Target target(cell);
        target.bind();
        // The clear colour is opaque, so `Sheet::add` blends none of its own background into this
        // picture.
        gl::clear(lawn);
        painter.begin(figures, view, {});
        painter.drawSolid();
        // Translucent parts blend with what is already there, so they must follow the solid ones.
        painter.drawTranslucent();
        sheet.add(target.read(), 1);
    }

    const Request& request;
    glm::ivec2 cell;
    Sheet sheet;
    GlContext context;
    ModelPainter painter;
    PortraitStudio studio{painter};
};

void report(const Model& model) {
    const Mesh mesh(model, Detail::Field);
    const Vec3 size = model.bounds.size();
    // The index count covers the outline too, so its triangles are taken off: 3000 indices with
    // 200 outline triangles print as 800 and 200.
    fmt::print("{}: {} triangles and {} of outline, {} shapes, {:.1f} wide, {:.1f} high, {:.1f} deep\n", model.name,
               mesh.indices.size() / 3 - mesh.outlineTriangles, mesh.outlineTriangles, model.shapes.size(), size.x,
               size.y, size.z);
}

/// A name that ends in a slash stands for all models in that folder.
std::vector<std::string> expand(ContentStore& content, const std::string& wanted) {
    if (!wanted.ends_with('/')) return {wanted};
    std::vector<std::string> names;
    for (const auto& [name, file] : ModelFiles::list(content)) {
        // `wanted` keeps its slash, so "troops/" does not match a folder whose name merely begins
        // with "troops". A folder without models gives an empty list, and nothing is drawn for it.
        if (file.string().starts_with((content.folder() / "models" / wanted).string())) names.push_back(name);
    }
    return names;
}

void run(const Request& request) {
    ContentStore content(contentFolder(), {});
    Artist artist(request);
    for (const std::string& wanted : request.models) {
        for (const std::string& name : expand(content, wanted)) {
            const auto model = Model::load(content, name);
            report(*model);
            artist.draw(*model);
        }
    }
    // The sheet is written once, at the end, so an exception on the way leaves no picture.
    if (const auto written = writePng(artist.finish(), request.file); !written)
        throw std::runtime_error(written.error());
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    korvane::Request request;
    CLI::App command("Draws each model's face, three other sides, and its battle view at two window sizes.");
    command.add_option("models", request.models, "Names, or folders such as troops/")->required();
    command.add_option("-o,--out", request.file, "The PNG file to write")->capture_default_str();
    command.add_option("-c,--clips", request.clips, "Clips to show frames of, as walk,attack")
        ->delimiter(',')
        ->allow_extra_args(false);
    command.add_option("--height", request.height, "Of one picture")
        ->check(CLI::Range(20, 2000))
        ->capture_default_str();
    command.add_option("--width", request.width, "Of the sheet")->capture_default_str();
    command.add_flag("--faces", request.facesOnly, "Only the faces, side by side");
    command.add_flag("--red", request.red, "In the red team's colour");
    // Returns from `main` by itself after a request for help or a bad argument, so nothing below
    // runs then.
    CLI11_PARSE(command, argc, argv);
    try {
        korvane::run(request);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
