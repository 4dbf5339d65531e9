/*
 * Builds the social network's requests, each typed by the reply that it expects.
 */
#include "platform/wire/social_calls.h"

#include <fmt/format.h>

namespace korvane::wire::social {

ServiceCall<Person> link() {
    // The empty form makes this a POST; the calls below have none and are GETs.
    return {fmt::format("{}/link", root), Form{}};
}

ServiceCall<Person> me() {
    return {fmt::format("{}/me?fields=id", root)};
}

ServiceCall<Friends> friends() {
    return {fmt::format("{}/me/friends", root)};
}

ServiceCall<Picture> picture(const std::string& id) {
    return {fmt::format("{}/{}/picture?type=large&redirect=false", root, id)};
}

}  // namespace korvane::wire::social
