// As each program does, a test takes a peer that is gone as an error of the write, not as a signal that ends it.
#include <csignal>

namespace {

[[maybe_unused]] const bool brokenPipesIgnored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

}  // namespace
