/*
 * Plays one client through its input service, much as a person would. Most actions feed an event
 * and let the harness run a frame, in which every client moves on and the event is handled.
 * Objects are looked up by name anew at each call, through `allNamed`. Everything the client logs
 * goes through `record`, which sets unexpected errors aside. The harness calls `checkLog` after
 * each of the client's frames, and there the first such error is thrown.
 */
#include "app/drive/player.h"

#include <algorithm>
#include <iostream>

#include "app/client.h"
#include "app/drive/harness.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/window/frame_drawer.h"

namespace korvane {
namespace {

/// Whether `object` has ancestors with these names, in this order from the outermost.
bool liesBelow(const Object& object, std::span<const std::string> names) {
    // Climbs from the parent and strikes off names from the back. For "a/b/c", a `c` that lies in
    // a/x/b passes: `b` matches, `x` is skipped, `a` matches and no name is left. With no names to
    // begin with, every object passes.
    for (auto above = object.parent(); above && !names.empty(); above = above->parent()) {
        if (above->name() == names.back()) names = names.first(names.size() - 1);
    }
    return names.empty();
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

Player::Player(Harness& harness, std::shared_ptr<ContentStore> content, const Options& options)
    : harness(harness), id(options.id) {
    // The listener keeps `this`, so a player must stay where it was made. The log's members are
    // declared before `application`, so they exist before the client's first line and outlast its
    // last.
    const auto listener = [this, show = options.showLog](Log::Level level, std::string_view text) {
        // Errors are not echoed here, because the `DriveError` thrown for an unexpected one
        // carries its text.
        if (show && level != Log::Level::Error) std::cerr << id << ": " << text << '\n';
        record(level, text);
    };
    application = makeClient(std::move(content), Log(id, listener), options.seed, options.platform, options.scene);
}

// Defined here because the header only declares `FrameDrawer`, and its `unique_ptr` needs the
// whole type to delete it.
Player::~Player() = default;

std::vector<Ref<Object>> Player::allNamed(std::string_view name) const {
    const auto steps = split(name, '/');
    auto found = scene().findAll(steps.back());
    std::erase_if(found,
                  [&](const auto& object) { return !liesBelow(*object, std::span(steps).first(steps.size() - 1)); });
    return found;
}

Object& Player::object(std::string_view name) const {
    const auto found = allNamed(name);
    if (found.empty()) throw DriveError(fmt::format("no '{}' is shown in {}", name, scene().name()));
    return *found.front();
}

std::string Player::text(std::string_view name) const {
    if (const auto field = object(name).get<TextField>()) return field->text();
    if (const auto label = object(name).getInChildren<Label>()) return label->text();
    throw DriveError(fmt::format("'{}' has no label", name));
}

std::string Player::field(std::string_view component, std::string_view field, std::string_view name) const {
    for (const auto& candidate :
         name.empty() ? scene().findAllByType<Component>() : object(name).getAllInChildren<Component>()) {
        if (candidate->type().name != component) continue;
        // The first component of that type decides, even if it lacks the field. "enabled" is
        // answered from the component itself, unless its type describes a field of that name.
        if (const Field* found = candidate->type().findField(field)) return found->text(candidate.pointer());
        if (field == "enabled") return candidate->enabled() ? "true" : "false";
        throw DriveError(fmt::format("{} has no field '{}'", component, field));
    }
    throw DriveError(fmt::format("no {} is shown", component));
}

std::vector<std::string> Player::tappable() const {
    std::vector<std::string> names;
    for (const auto& object : service<Interface>().tappable()) names.push_back(object->name());
    return names;
}

void Player::untilScene(std::string_view name) {
    harness.until([&] { return scene().name() == name; }, fmt::format("the scene {}", name));
}

void Player::untilShown(std::string_view name) {
    harness.until([&] { return shown(name); }, fmt::format("'{}' to be shown", name));
}

Vec2 Player::reach(std::string_view name) const {
    auto& interface = service<Interface>();
    // Several objects may share the name, so the first that can be tapped wins.
    for (const auto& candidate : allNamed(name)) {
        if (const auto point = interface.tapPoint(*candidate)) return *point;
    }
    // From here on the call fails, and the rest only finds out why. It looks at the middle of the
    // first object of that name; `object` throws its own error if there is none.
    const auto cover = interface.objectAt(interface.screenArea(object(name)).center());
    if (!cover) throw DriveError(fmt::format("'{}' is off the screen or takes no taps", name));
    const auto coverName = cover->parent() ? cover->parent()->name() + '/' + cover->name() : cover->name();
    throw DriveError(fmt::format("'{}' cannot be tapped: '{}' is on top there", name, coverName));
}

void Player::tap(std::string_view name) {
    // Found once, before the press, so the release lands on the same point even if the object
    // moves in the frame between.
    const Vec2 place = reach(name);
    point(place, true);
    point(place, false);
}

void Player::type(std::string_view name, std::string_view text) {
    const auto field = object(name).getInChildren<TextField>();
    if (!field) throw DriveError(fmt::format("'{}' is no text field", name));
    tap(name);
    auto& input = service<Input>();
    // Presses the key many times and releases it once, like a key held down. No frame runs between
    // the strokes.
    const auto strike = [&input](const char* key, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i) input.feed(Input::KeyEvent{key, true});
        input.feed(Input::KeyEvent{key, false});
    };
    strike("end", 1);
    // Counts bytes, which are never fewer than the characters, so the whole text goes. It works
    // from the end, where the stroke before this has put the cursor.
    strike("backspace", field->text().size());
    input.feed(Input::TextEvent{std::string(text)});
    harness.wait(3 * Clock::stepSeconds);  // A frame for each key's release.
}

void Player::point(Vec2 screenPoint, bool down) {
    service<Input>().feed(Input::PointerEvent{screenPoint, down});
    harness.frame();
}

void Player::drag(Vec2 from, Vec2 to) {
    constexpr int moves = 6;
    constexpr int rests = 5;
    // The pointer is down for twelve frames, `i` from 0 to 11, and reaches `to` at 6. The release
    // follows in a frame of its own.
    for (int i = 0; i <= moves + rests; ++i) point(blend(from, to, static_cast<float>(i) / moves), true);
    point(to, false);
}

void Player::key(std::string_view name, bool down) {
    service<Input>().feed(Input::KeyEvent{std::string(name), down});
    harness.frame();
}

void Player::stick(Vec2 deflection) {
    // Runs no frame, unlike `point` and `key`: the caller lets time pass while the stick is held.
    service<Controls>().setAxis("Horizontal", deflection.x);
    service<Controls>().setAxis("Vertical", deflection.y);
}

FrameDrawer& Player::drawer() {
    // The drawer needs a graphics context, so this comes first. Clients that are never drawn do
    // without both.
    harness.needGraphics();
    if (!frameDrawer) frameDrawer = std::make_unique<FrameDrawer>(app());
    return *frameDrawer;
}

void Player::shot(const Path& file) {
    if (const auto written = writePng(drawer().takePicture(), file); !written) throw DriveError(written.error());
}

void Player::expectError(std::string part) {
    const std::scoped_lock lock(logLock);
    expected.push_back(std::move(part));
}

bool Player::logged(std::string_view part) const {
    const std::scoped_lock lock(logLock);
    return std::ranges::any_of(lines, [part](const std::string& line) { return contains(line, part); });
}

void Player::checkLog() {
    const std::scoped_lock lock(logLock);
    // Takes all the errors out but throws only the first, so a caller that catches it does not
    // meet the rest at the next frame.
    if (!errors.empty()) throw DriveError(fmt::format("{} logged: {}", id, std::exchange(errors, {}).front()));
}

void Player::record(Log::Level level, std::string_view text) {
    const std::scoped_lock lock(logLock);
    // Expected errors are kept here too, so `logged` can find them.
    lines.emplace_back(text);
    const auto explains = [text](const std::string& part) { return contains(text, part); };
    if (level == Log::Level::Error && std::ranges::none_of(expected, explains)) errors.emplace_back(text);
}

}  // namespace korvane
