// libFuzzer's way in: korvane-fuzz --target=NAME [its own options]
#include <cstdlib>

#include <fmt/format.h>

#include "fuzz/targets.h"

namespace {

/// Never destroyed: libFuzzer ends the process while a target's threads still run.
const korvane::fuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
    for (const auto& [name, make] : korvane::fuzz::allTargets) {
        if (*count > 1 && (*arguments)[1] == fmt::format("--target={}", name))
            chosen = new korvane::fuzz::Target(make());
    }
    if (chosen) return 0;
    fmt::print(stderr, "The first argument must be --target=NAME, with a folder of tests/fuzz/inputs.\n");
    std::exit(EXIT_FAILURE);
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    (*chosen)({bytes, size});
    return 0;
}
