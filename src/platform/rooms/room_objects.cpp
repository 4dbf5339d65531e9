/*
 * Keeps the table of room views by id and turns what happens to them into messages for the
 * session, and a peer's messages into local effects. Creations and calls go through the session's
 * `share`, while `sendStreams` compares each owned object's values with the last ones sent. Both
 * sides number a created object's views by the same walk over the same template, so an id means
 * the same view everywhere. The `receive` methods check a peer's rights by seat before they touch
 * an object.
 */
#include "platform/rooms/room_objects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"
#include "platform/rooms/stream.h"

namespace korvane {
namespace {

/// An object's last values are sent so many times more, since any one update may be lost.
constexpr int streamRepeats = 3;
/// Of one peer at one time: many times what a battle has.
constexpr int mostViewsOfPeer = 1000;

/// Whose call it is, for the methods that only the owner of the object may call.
enum class Caller { Owner, Other };

/// Returns whether any component has such a remote method.
Result<bool> runRemote(Object& object, std::uint32_t code, Arguments arguments, Caller caller = Caller::Owner) {
    // Each component may answer, so one call can run several methods. A refusal by one does not
    // stop the others; it only decides the result.
    bool answered = false;
    bool refused = false;
    for (const auto& component : object.getAll<Component>()) {
        const auto& methods = component->type().methods;
        // Searched from the back, so the last match in a component's list wins. The parameters
        // must fit as well as the name's code.
        const auto method = std::find_if(methods.rbegin(), methods.rend(), [&](const Method& candidate) {
            return candidate.isRemote && candidate.takes(arguments) && wire::methodCode(candidate.name) == code;
        });
        if (method == methods.rend()) continue;
        answered = true;
        // A caller who is not the owner gets through if the method is open to others, or if its
        // `othersMay` exists and agrees for this component.
        if (caller == Caller::Other && method->isOwnersAlone && !(method->othersMay && method->othersMay(*component))) {
            refused = true;
        } else {
            component->call(*method, arguments);
        }
    }
    if (refused) return Failure{fmt::format("only the owner of '{}' may make that call", object.name())};
    return answered;
}

wire::Argument toWire(const Value& value) {
    if (const auto* whole = std::get_if<int>(&value)) return *whole;
    if (const auto* number = std::get_if<float>(&value)) return *number;
    return std::get<std::string>(value);
}

// The values follow the order of the components, and `readStream` takes them in that order, so
// sender and receiver need the same components in the same order.
std::vector<int> streamOf(const Object& object) {
    StreamWriter writer;
    for (const auto& streamed : object.getAll<Streamed>()) streamed->writeStream(writer);
    return writer.values();
}

/// Looks at hidden objects too.
Ref<RoomView> searchFor(int viewId, const std::vector<Ref<Object>>& objects) {
    for (const auto& object : objects) {
        if (const auto view = object->get<RoomView>(); view && view->id() == viewId) return view;
        if (const auto below = searchFor(viewId, object->children())) return below;
    }
    return nullptr;
}

}  // namespace

// There are no views yet, so this only sets each seat's first view id.
RoomObjects::RoomObjects(Application& app, RoomSession& session) : app(app), session(session) {
    removeAllCreated();
}

void RoomObjects::enrol(RoomView& view) {
    // Makes an empty entry for a new id. Enrolling the same view again changes nothing, and an
    // entry whose view has gone is taken over with a fresh stream state.
    Entry& entry = views[view.id()];
    if (entry.view.pointer() == &view) return;
    if (entry.view || view.id() >= wire::firstCreatedView) {
        throw std::logic_error(fmt::format("the id {} is taken, or too large for a scene", view.id()));
    }
    entry = {view};
}

Ref<RoomView> RoomObjects::find(int viewId) {
    if (const auto known = views.find(viewId); known != views.end() && known->second.view) return known->second.view;
    // Created views are entered by `numberTree` as they are built, so searching the scene for
    // their ids would be useless.
    if (viewId <= 0 || viewId >= wire::firstCreatedView) return nullptr;

    // A view of the scene that has never been shown has not enrolled.
    const auto hidden = searchFor(viewId, app.scene().roots());
    if (hidden) enrol(*hidden);
    return hidden;
}

int RoomObjects::ownerOf(int viewId) const {
    // Creator 0 means a view of the scene. It belongs to the master, so its owner changes when the
    // room gets another master.
    const int creator = wire::creatorOf(viewId);
    return creator != 0 ? creator : session.room().masterSeat;
}

Object& RoomObjects::create(const TemplateRef& source, Vec3 position, Quat rotation, int level) {
    if (!isCreatable(source)) {
        throw std::logic_error(fmt::format("the root of '{}' has no creatable RoomView", source.name()));
    }
    const wire::Creation creation{source.name(), nextViews[session.room().seat], level, position, rotation};
    // Shared first, so that it comes before the calls that its components make when they are created.
    if (const auto shared = session.share(creation); !shared) {
        // Nothing has been built by now and the view id is not used up, so the next creation can
        // take it.
        throw std::invalid_argument(fmt::format("cannot create '{}': {}", source.name(), shared.error()));
    }
    return build(source, creation);
}

Result<> RoomObjects::receive(int seat, const wire::Creation& creation) {
    const TemplateRef source = app.scene().templateNamed(creation.templateName);
    if (!isCreatable(source)) return Failure{"that template is not for a peer to create"};
    // An id below the seat's next one may already be in use, and building with it would replace
    // that view's entry. A higher one is accepted, and `build` goes on counting from there.
    if (wire::creatorOf(creation.firstView) != seat || creation.firstView < nextViews[seat]) {
        return Failure{"a creation has a view id that is not the sender's to give"};
    }
    const auto isSenders = [seat](const auto& entry) { return wire::creatorOf(entry.first) == seat; };
    // Counts views, not objects: with 999 entries of this seat the creation passes, with 1000 it
    // fails. Entries whose view has gone count until `sendStreams` drops them.
    if (std::ranges::count_if(views, isSenders) >= mostViewsOfPeer) return Failure{"the sender has too many objects"};
    build(source, creation);
    return {};
}

bool RoomObjects::isCreatable(const TemplateRef& source) {
    const auto view = source ? source.original().get<RoomView>() : nullptr;
    return view && view->creatable;
}

Object& RoomObjects::build(const TemplateRef& source, const wire::Creation& creation) {
    const auto number = [&](Object& root) {
        // A reference into the table, so that the counting in `numberTree` also moves the seat's
        // next id on. A peer's rotation need not have length one, hence the normalizing below.
        int& nextView = nextViews[wire::creatorOf(creation.firstView)] = creation.firstView;
        numberTree(root, nextView, creation.level);
    };
    return app.scene().create(
        source, {.position = creation.position, .rotation = glm::normalize(creation.rotation), .prepare = number});
}

void RoomObjects::numberTree(Object& object, int& nextView, int level) {
    if (const auto view = object.get<RoomView>()) {
        // Takes the current id and advances the counter. Parents come before their children and
        // objects without a view use no id: if a root and its second child have views, the root
        // gets the first id and that child the next. Changing this walk would make clients
        // disagree about ids.
        view->number = std::exchange(nextView, wire::nextViewAfter(nextView));
        view->cardLevel = level;
        views[view->number] = {view};
    }
    for (const auto& child : object.children()) numberTree(*child, nextView, level);
}

void RoomObjects::call(RoomView& view, std::string_view method, Arguments arguments, Route route) {
    const std::uint32_t code = wire::methodCode(method);
    const bool viaServer = route == Route::ViaServer;
    const bool travels = view.id() > 0 && session.hasCompany();
    if (travels) {
        wire::Call call{view.id(), code, viaServer};
        std::ranges::transform(arguments, std::back_inserter(call.arguments), toWire);
        // Shared before it runs here, so that calls made by the method itself follow it to the
        // peers. If sharing fails, it does not run here either.
        if (const auto shared = session.share(std::move(call)); !shared) {
            return app.log().error("Cannot call '{}' on '{}': {}", method, view.object().name(), shared.error());
        }
    }

    if (route == Route::All) {
        // The result can be read unchecked, because a call made as the owner is never refused.
        if (*runRemote(view.object(), code, arguments)) return;
        app.log().error("'{}' has no remote method '{}' with these parameters", view.object().name(), method);
    } else if (viaServer && !travels) {
        // With company, a call by way of the server runs here when it comes back. Alone, it is
        // posted instead, with copies of the name and arguments, since the caller's may be gone by
        // then.
        app.post(view.whileAlive(
            [this, &view, name = std::string(method), kept = std::vector(arguments.begin(), arguments.end())] {
                call(view, name, kept, Route::All);
            }));
    }
}

Result<> RoomObjects::receive(int seat, const wire::Call& call) {
    const auto view = find(call.view);
    if (!view) return {};

    std::vector<Value> arguments;
    for (const wire::Argument& argument : call.arguments) {
        std::visit([&](const auto& value) { arguments.emplace_back(value); }, argument);
    }
    // Ownership is judged by the seat the message came from and the master at this moment, not by
    // anything in the message.
    const Caller caller = ownerOf(call.view) == seat ? Caller::Owner : Caller::Other;
    const auto answered = runRemote(view->object(), call.method, arguments, caller);
    if (!answered) return Failure{answered.error()};
    if (*answered) return {};
    return Failure{
        fmt::format("'{}' has no remote method {:08x} with these parameters", view->object().name(), call.method)};
}

void RoomObjects::sendStreams() {
    // Comes before the check for company, so that a lone player's table is cleared too, and so
    // that each entry below has a view.
    std::erase_if(views, [](const auto& entry) { return !entry.second.view; });
    if (!session.hasCompany()) return;

    std::vector<wire::StreamUpdate> updates;
    for (auto& [viewId, entry] : views) {
        if (viewId < 0 || !isMine(viewId)) continue;
        std::vector<int> values = streamOf(entry.view->object());
        // A change is sent at once and repeated on the next three calls, four times in all, and
        // then the object is silent until it changes again. An object that writes no values equals
        // its empty starting entry and is never sent.
        if (values != entry.lastStreamed) {
            entry.lastStreamed = values;
            entry.repeatsLeft = streamRepeats;
        } else if (entry.repeatsLeft > 0) {
            --entry.repeatsLeft;
        } else {
            continue;
        }
        updates.push_back({viewId, std::move(values)});
    }
    session.stream(updates);
}

Result<> RoomObjects::receive(int seat, const wire::StreamUpdate& update) {
    if (ownerOf(update.view) != seat) return Failure{"a stream is for a view that is not the sender's"};
    const auto view = find(update.view);
    if (!view) return {};
    // Writes the object's own stream just to learn its length, so that the reader gets exactly as
    // many values as the components expect.
    if (update.values.size() != streamOf(view->object()).size()) return Failure{"a stream has the wrong length"};

    StreamReader reader(update.values);
    for (const auto& streamed : view->object().getAll<Streamed>()) streamed->readStream(reader);
    return {};
}

void RoomObjects::removeCreatedBy(int seat) {
    for (const auto& [viewId, entry] : views) {
        if (entry.view && wire::creatorOf(viewId) == seat) entry.view->object().remove();
    }
    // The numbering starts again for the next player on this seat. The old entries stay until
    // `sendStreams` finds their views gone.
    nextViews[seat] = wire::firstViewOf(seat);
}

void RoomObjects::removeAllCreated() {
    // Seats count from 1; views of the scene, with creator 0, are left alone.
    for (int seat = 1; seat <= wire::mostSeats; ++seat) removeCreatedBy(seat);
}

}  // namespace korvane
