// window-look WINDOW COMMAND [FILE]: reads what an X window shows, as a player sees it.
//
//   boards    prints each text board that the window shows (the dark blue plates of the island's hints and notes) as
//             "board X Y WIDTH HEIGHT": its middle and its size, in hundredths of the window. Exit 1 when one of them
//             is not whole: cut by the window's edge, or covered by anything.
//   hero      prints how tall the hero's red cap stands, in hundredths of the window's height; exit 1 unless it is
//             seen in the middle of the window, where the camera keeps him, at a size that shows all of him.
//   save      keeps the view in FILE, as a PNG.
//   like      exit 0 when the view is the one kept in FILE, seen from the same place, allowing for what moves in it;
//             prints how far it differs.
//
// Each fails with exit 2 while the window cannot be read, or still shows the picture drawn before it grew.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  ///< Inclusive.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

/// A window that is being resized, or that reaches past the screen, cannot be read for a moment: that is said and left
/// to the caller to try again, rather than ending the program with the display's own message.
int reportError(Display* /*display*/, XErrorEvent* error) {
    std::fprintf(stderr, "the display refused a request: error %d\n", error->error_code);
    return 0;
}

Image grab(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        std::exit(2);
    }
    XSetErrorHandler(reportError);
    XWindowAttributes attributes{};
    XImage* shot = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        shot = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    }
    if (!shot) {
        std::fprintf(stderr, "the window cannot be read\n");
        std::exit(2);
    }
    Image image{attributes.width, attributes.height, {}};
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.pixels.push_back({static_cast<int>((pixel & shot->red_mask) >> 16),
                                    static_cast<int>((pixel & shot->green_mask) >> 8),
                                    static_cast<int>(pixel & shot->blue_mask)});
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    return image;
}

/// The boards' plate is dark blue, drawn at 85% over the scene, so the scene tints it by at most 15% of its own colour.
bool onBoard(const Rgb& c) {
    return c.r <= 64 && c.g >= 28 && c.g <= 82 && c.b >= 76 && c.b <= 130 && c.b - c.r >= 25 && c.b - c.g >= 4;
}

/// The cap is a bright red, lit pink from behind and tinted towards orange through a tree that the camera looks
/// through; the hair under it is orange with hardly any blue in it, and a palm's trunk or a crate is a darker brown.
bool onCap(const Rgb& c) {
    return c.r >= 170 && c.r * 10 >= c.g * 18 && c.r * 10 >= c.b * 18 && c.b * 4 >= c.r;
}

/// The 8-connected areas of pixels that pass `test`, as their boxes and sizes.
std::vector<std::pair<Box, int>> areas(const Image& image, bool (*test)(const Rgb&)) {
    std::vector<int> label(image.pixels.size(), -1);
    std::vector<std::pair<Box, int>> found;
    std::vector<int> pending;
    for (int start = 0; start < static_cast<int>(image.pixels.size()); ++start) {
        if (label[start] >= 0 || !test(image.pixels[start])) continue;
        Box box{image.width, image.height, -1, -1};
        int size = 0;
        label[start] = static_cast<int>(found.size());
        pending.assign(1, start);
        while (!pending.empty()) {
            const int here = pending.back();
            pending.pop_back();
            const int x = here % image.width, y = here / image.width;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            ++size;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                    const int next = ny * image.width + nx;
                    if (label[next] >= 0 || !test(image.pixels[next])) continue;
                    label[next] = label[start];
                    pending.push_back(next);
                }
            }
        }
        found.emplace_back(box, size);
    }
    return found;
}

/// A board is whole when every row of its middle reaches both of its sides and every column of its middle both its top
/// and its bottom, and its four corners are round; whatever covers it, or the window's edge, cuts in from a side and
/// leaves a square corner. Text inside it leaves holes only.
bool whole(const Image& image, const Box& box) {
    for (const int x : {box.left, box.right}) {
        for (const int y : {box.top, box.bottom}) {
            if (onBoard(image.at(x, y))) return false;
        }
    }
    // Each line across the middle, from one side to the other, with how far from each side the plate may begin.
    struct Line {
        int from, to, slack;
        const Rgb& (*pixel)(const Image&, int along, int across);
    };
    const Line rows{box.left, box.right, std::max(3, box.width() / 25),
                    [](const Image& in, int x, int y) -> const Rgb& { return in.at(x, y); }};
    const Line columns{box.top, box.bottom, std::max(2, box.height() / 12),
                       [](const Image& in, int y, int x) -> const Rgb& { return in.at(x, y); }};
    const int corner = box.height() / 4;
    int checked = 0, cut = 0;
    const auto scan = [&](const Line& line, int acrossFrom, int acrossTo) {
        for (int across = acrossFrom + corner; across <= acrossTo - corner; ++across) {
            int first = line.to + 1, last = line.from - 1;
            for (int along = line.from; along <= line.to; ++along) {
                if (!onBoard(line.pixel(image, along, across))) continue;
                first = std::min(first, along);
                last = along;
            }
            ++checked;
            if (first - line.from > line.slack || line.to - last > line.slack) ++cut;
        }
    };
    scan(rows, box.top, box.bottom);
    scan(columns, box.left, box.right);
    const bool clearOfTheEdges =
        box.left > 0 && box.top > 0 && box.right < image.width - 1 && box.bottom < image.height - 1;
    return clearOfTheEdges && cut * 100 <= checked * 3;
}

int boards(const Image& image) {
    bool allWhole = true;
    for (const auto& [box, size] : areas(image, onBoard)) {
        // A hint's board is wide, and mostly plate between the lines of its text.
        if (box.width() * 7 < image.width || box.height() * 25 < image.height) continue;
        if (size * 5 < box.width() * box.height() * 2) continue;
        const auto hundredths = [](int pixels, int of) { return pixels * 100 / of; };
        std::printf("board %d %d %d %d\n", hundredths(box.left + box.right, 2 * image.width),
                    hundredths(box.top + box.bottom, 2 * image.height), hundredths(box.width(), image.width),
                    hundredths(box.height(), image.height));
        if (!whole(image, box)) {
            std::fprintf(stderr, "the board at %d,%d, %d by %d pixels, is cut or covered\n", box.left, box.top,
                         box.width(), box.height());
            allWhole = false;
        }
    }
    return allWhole ? 0 : 1;
}

int hero(const Image& image) {
    // The camera looks at the hero's middle, so his cap stands a little above the middle of the window.
    const Box middle{image.width * 2 / 5, image.height * 3 / 10, image.width * 3 / 5, image.height * 3 / 5};
    const auto found = areas(image, onCap);
    const std::pair<Box, int>* cap = nullptr;
    for (const auto& area : found) {
        const Box& box = area.first;
        const bool inTheMiddle = box.right >= middle.left && box.left <= middle.right && box.bottom >= middle.top &&
                                 box.top <= middle.bottom;
        // A starfish lies flat on the sand, far wider than it is tall.
        const bool upright = box.width() <= box.height() * 5 / 2;
        if (inTheMiddle && upright && (!cap || area.second > cap->second)) cap = &area;
    }
    // Less than a few pixels is a speck of something else.
    if (!cap || cap->second * 4000 < image.width * image.height) {
        std::printf("no cap in the middle\n");
        return 1;
    }
    const int height = cap->first.height() * 100 / image.height;
    std::printf("%d\n", height);
    // From the camera's usual distance the cap is some 6 hundredths of the window tall, and at the nearest that the
    // camera comes, where the hero fills a third of the window, some 10; with the camera in his face, 20 and more.
    constexpr int shortest = 2, tallest = 15;
    return height >= shortest && height <= tallest ? 0 : 1;
}

/// The view as 16 by 9 cells of its mean colour, so that a moving monster or a counting label changes little.
std::vector<double> cells(const Image& image) {
    constexpr int across = 16, down = 9;
    std::vector<double> mean(across * down * 3, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int cell = (y * down / image.height) * across + x * across / image.width;
            const Rgb& c = image.at(x, y);
            mean[cell * 3] += c.r;
            mean[cell * 3 + 1] += c.g;
            mean[cell * 3 + 2] += c.b;
        }
    }
    const double perCell = static_cast<double>(image.width) * image.height / (across * down);
    for (double& value : mean) value /= perCell;
    return mean;
}

/// The game draws to every pixel of its window. Just after the window has grown, it still shows the picture drawn for
/// the smaller one, with a black band beyond it.
bool drawnToTheEdges(const Image& image) {
    const auto black = [](const Rgb& c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    bool rightBlack = true, bottomBlack = true;
    for (int y = 0; y < image.height; ++y) rightBlack = rightBlack && black(image.at(image.width - 1, y));
    for (int x = 0; x < image.width; ++x) bottomBlack = bottomBlack && black(image.at(x, image.height - 1));
    return !rightBlack && !bottomBlack;
}

int save(const Image& image, const char* file) {
    std::vector<unsigned char> bytes;
    for (const Rgb& c : image.pixels) {
        bytes.push_back(static_cast<unsigned char>(c.r));
        bytes.push_back(static_cast<unsigned char>(c.g));
        bytes.push_back(static_cast<unsigned char>(c.b));
    }
    return stbi_write_png(file, image.width, image.height, 3, bytes.data(), image.width * 3) ? 0 : 2;
}

int like(const Image& image, const char* file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* bytes = stbi_load(file, &width, &height, &channels, 3);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s\n", file);
        return 2;
    }
    Image kept{width, height, {}};
    for (int i = 0; i < width * height; ++i) kept.pixels.push_back({bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]});
    stbi_image_free(bytes);
    if (kept.width != image.width || kept.height != image.height) {
        std::printf("the kept view is %dx%d, the window %dx%d\n", kept.width, kept.height, image.width, image.height);
        return 1;
    }
    // The far half of the view, the sky and the island beyond, which a step or two of the hero hardly moves and which
    // a turn of the camera sweeps away; the middle of its cells' differences, so that a note or a monster over a few
    // of them does not count.
    const std::vector<double> now = cells(image), then = cells(kept);
    std::vector<double> differences;
    for (size_t cell = 0; cell < now.size() / 2; cell += 3) {
        double difference = 0;
        for (size_t channel = cell; channel < cell + 3; ++channel) difference += std::abs(now[channel] - then[channel]);
        differences.push_back(difference / 3);
    }
    std::ranges::nth_element(differences, differences.begin() + differences.size() / 2);
    const double middle = differences[differences.size() / 2];
    std::printf("%.1f\n", middle);
    // Measured: the view differs from itself by under 1, with the hero two steps aside and a note over it by some 7;
    // turned by some 50 degrees, by over 30.
    return middle < 15 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window-look WINDOW boards | hero | save FILE | like FILE\n");
        return 2;
    }
    const Image image = grab(std::strtoul(argv[1], nullptr, 10));
    if (!drawnToTheEdges(image)) {
        std::fprintf(stderr, "the window still shows a picture of another size\n");
        return 2;
    }
    const std::string command = argv[2];
    if (command == "boards") return boards(image);
    if (command == "hero") return hero(image);
    if (command == "save" && argc == 4) return save(image, argv[3]);
    if (command == "like" && argc == 4) return like(image, argv[3]);
    std::fprintf(stderr, "unknown command %s\n", argv[2]);
    return 2;
}
