#pragma once

#include <string>
#include <vector>

#include "platform/wire/service_call.h"

/// The social network: a linked device has an id, and every other linked player of the server is its friend.
namespace korvane::wire::social {

struct Person {
    std::string id;  ///< Decimal digits.
};

struct Friends {
    std::vector<Person> data;  ///< At most `mostFriends`.
};

struct Picture {
    struct Location {
        std::string url;  ///< A path on the server, where a plain GET finds a square PNG of `pictureSize`.
    };
    Location data;
};

constexpr int mostFriends = 100;
constexpr int pictureSize = 200;

/// A query of the network, such as "me?fields=id", is a GET of this path, a slash and the query.
constexpr const char* root = "/social";

/// Linking again gives the same id. The other calls are refused until the device is linked.
ServiceCall<Person> link();
ServiceCall<Person> me();
ServiceCall<Friends> friends();
ServiceCall<Picture> picture(const std::string& id);

}  // namespace korvane::wire::social
