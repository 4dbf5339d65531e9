#pragma once

#include <string>

#include "base/data.h"
#include "base/text.h"

namespace korvane {

/// The address of the game's page in the store.
inline std::string storeDetails(const Data& settings) {
    return replaceAll(settings["store"]["details"].text(), "{0}", settings["store"]["applicationId"].text());
}

}  // namespace korvane
