#pragma once

#include <string>
#include <string_view>

namespace korvane {

class Harness;

/// Carries out one line of a script (docs/driver.md), and returns its value.
std::string runCommand(Harness& harness, std::string_view line);

}  // namespace korvane
