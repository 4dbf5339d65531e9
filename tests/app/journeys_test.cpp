/*
 * Runs every .txt script in the journeys folder as a test of its own, named after the file's stem
 * and played through a fresh Harness with chat on.
 */
#include <gtest/gtest.h>

#include "app/drive/harness.h"

namespace korvane {
namespace {

Path journeyFolder() {
    return std::filesystem::canonical(contentFolder()).parent_path() / "tests/journeys";
}

std::vector<std::string> journeyNames() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(journeyFolder())) {
        if (file.path().extension() == ".txt") names.push_back(file.path().stem());
    }
    // Directory iteration has no set order, so sorting keeps the test instances in a stable one.
    std::ranges::sort(names);
    return names;
}

class Journey : public testing::TestWithParam<std::string> {};

TEST_P(Journey, RunsToItsEnd) {
    Harness({.withChat = true}).script(readFile(journeyFolder() / (GetParam() + ".txt")).value());
}

INSTANTIATE_TEST_SUITE_P(Scripts, Journey, testing::ValuesIn(journeyNames()),
                         [](const auto& each) { return each.param; });

}  // namespace
}  // namespace korvane
