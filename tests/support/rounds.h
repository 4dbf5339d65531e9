#pragma once

#include <cstdlib>

#include "base/text.h"

namespace korvane {

/// How often a test with a long form goes round: KORVANE_ROUNDS, or else `usual`. tools/soak runs the long forms.
inline int rounds(int usual = 2) {
    const char* wanted = std::getenv("KORVANE_ROUNDS");
    return parseInt(wanted ? wanted : "").value_or(usual);
}

}  // namespace korvane
