/*
 * Reads and replaces whole files, and works out the folders that the programs use. Expected
 * failures to read or write come back as values, while a temporary folder that cannot be made
 * throws.
 */
#include "base/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace korvane {
namespace {

// `write` may take fewer bytes than it was given, so the rest is tried again until none is left.
// An interrupted call took nothing and is simply repeated.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Failure cannotWrite(const Path& file, int error) {
    return {fmt::format("cannot write {}: {}", file.string(), std::generic_category().message(error))};
}

}  // namespace

std::optional<std::string> readFile(const Path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

Result<> writeFileAtomically(const Path& file, std::string_view bytes) {
    std::error_code ignored;  // A folder that cannot be made shows as a file that cannot be opened.
    std::filesystem::create_directories(file.parent_path(), ignored);

    // The draft lies beside the target because a rename replaces a file in one step only within
    // one file system.
    const std::string draft = file.string() + ".new";
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return cannotWrite(file, errno);

    const bool replaced =
        writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0 && ::rename(draft.c_str(), file.c_str()) == 0;
    // Kept now, because `close` and `unlink` may overwrite `errno`.
    const int error = errno;
    ::close(descriptor);
    if (replaced) return {};
    ::unlink(draft.c_str());
    return cannotWrite(file, error);
}

Path programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Path contentFolder() {
    return programFolder() / "content";
}

Path userDataFolder() {
    // An empty variable counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "korvane";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/korvane";
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "korvane-XXXXXX";
    // `mkdtemp` writes the name it chose over the X's, so the string must be modifiable and holds
    // the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace korvane
