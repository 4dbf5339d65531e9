#pragma once

#include "server/clock.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace korvane::server {

/// Answers the calls of platform/wire/social_calls.h, and serves the pictures that they point to. Each address's
/// share of pictures fills up again on `clock`.
void addSocialNetworkRoutes(Router& router, Database& database, const Clock& clock);

}  // namespace korvane::server
