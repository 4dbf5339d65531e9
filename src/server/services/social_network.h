#pragma once

#include "server/http/router.h"
#include "server/store/database.h"

namespace korvane::server {

/// Answers the calls of platform/wire/social_calls.h, and serves the pictures that they point to.
void addSocialNetworkRoutes(Router& router, Database& database);

}  // namespace korvane::server
