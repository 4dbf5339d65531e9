/*
 * Registers the JSON routes of the social calls, each answered from one database transaction, and
 * the PNG route, which does not use the database. A device must post `link` first, as the other
 * JSON calls refuse it until then. The picture call returns only a path, and the face is drawn or
 * found when that path is fetched.
 */
#include "server/services/social_network.h"

#include <fmt/format.h>

#include "platform/wire/social_calls.h"
#include "server/allowance.h"
#include "server/limits.h"
#include "server/services/portrait.h"
#include "server/services/social_store.h"

namespace korvane::server {
namespace {

using namespace wire::social;

std::string pathOf(std::string_view query) {
    return fmt::format("{}/{}", root, query);
}

Person linkCaller(Sql& sql, const Request& request) {
    return {linkDevice(sql, request.device())};
}

Person callerOf(Sql& sql, const Request& request) {
    auto id = socialIdOfDevice(sql, request.device());
    if (!id) throw Refusal(Status::Unauthorized, "the device is not linked");
    return {std::move(*id)};
}

Friends friendsOfCaller(Sql& sql, const Request& request) {
    // Called for its refusal alone; the id is not needed.
    callerOf(sql, request);
    Friends found;
    for (std::string& id : friendsOfDevice(sql, request.device(), mostFriends)) found.data.push_back({std::move(id)});
    return found;
}

Picture locatePicture(Sql& sql, const Request& request) {
    callerOf(sql, request);
    // The number is not looked up, since any number has a face.
    return {{pathOf(request.pathNumber() + "/picture.png")}};
}

}  // namespace

void addSocialNetworkRoutes(Router& router, Database& database, const Clock& clock) {
    // Runs the handler inside the transaction, which may be repeated, so handlers change nothing
    // but the database. The routes hold a reference to the database, which must outlive them.
    const auto answer = [&database](auto handler) {
        return [&database, handler](const Request& request) {
            return wire::formatReply(database.transact([&](Sql& sql) { return handler(sql, request); }));
        };
    };
    router.post(pathOf("link"), content_type::json, answer(linkCaller));
    router.get(pathOf("me"), content_type::json, answer(callerOf));
    router.get(pathOf("me/friends"), content_type::json, answer(friendsOfCaller));
    router.get(pathOf("*/picture"), content_type::json, answer(locatePicture));
    // Anyone may ask for any number, unsigned in: so each face is drawn once, and one address only so often.
    const auto gallery =
        std::make_shared<PortraitGallery>(pictureSize, limits::keptPortraits, limits::portraitsDrawnAtOnce);
    // A shared pointer, like the gallery's, so that copies of the handler still count against the
    // same allowances.
    const auto allowances =
        std::make_shared<AllowanceByAddress>(limits::portraitsPerSecondPerAddress, limits::portraitSaving);
    router.get(pathOf("*/picture.png"), content_type::png, [gallery, allowances, &clock](const Request& request) {
        // Spent before the gallery is asked, so faces already kept count too.
        if (!allowances->spend(request.address(), 1, clock.now().time_since_epoch())) {
            throw Refusal(Status::TooManyRequests, "an address asks for too many pictures");
        }
        // Text that does not parse as a number gets the face of seed 0.
        const auto face = gallery->portrait(static_cast<std::uint64_t>(parseInt64(request.pathNumber()).value_or(0)));
        if (!face) throw Refusal(Status::Unavailable, "the portraits are all being drawn");
        return *face;
    });
}

}  // namespace korvane::server
