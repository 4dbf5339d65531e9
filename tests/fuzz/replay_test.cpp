/*
 * Feeds every fuzz target the inputs kept in the folder of its name, and fails if one of them
 * throws.
 */
#include <set>

#include <gtest/gtest.h>

#include "base/files.h"
#include "fuzz/targets.h"

namespace korvane::fuzz {
namespace {

using HostileInput = testing::TestWithParam<NamedTarget>;

TEST_P(HostileInput, IsSurvived) {
    const Path tests = std::filesystem::canonical(contentFolder()).parent_path() / "tests";
    const std::set<Path> files(std::filesystem::directory_iterator(tests / "fuzz/inputs" / GetParam().name), {});
    // An empty folder would otherwise pass unnoticed. The set also sorts the files, which matters
    // as one target takes them all.
    ASSERT_FALSE(files.empty());

    const Target target = GetParam().make();
    for (const Path& file : files) EXPECT_NO_THROW(target(readFile(file).value())) << file;
}

INSTANTIATE_TEST_SUITE_P(Kept, HostileInput, testing::ValuesIn(allTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace korvane::fuzz
