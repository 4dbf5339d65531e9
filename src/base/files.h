#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace korvane {

using Path = std::filesystem::path;

std::optional<std::string> readFile(const Path& file);

/// Replaces `file` whole or not at all, whenever the process dies. Only the user can read the result.
/// Missing folders are made.
Result<> writeFileAtomically(const Path& file, std::string_view bytes);

/// Where the running program lies; the other programs and `content` are beside it.
Path programFolder();
Path contentFolder();
/// Korvane's folder under the user's XDG data folder.
Path userDataFolder();

/// A new private folder that is deleted, with all it holds, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& path() const { return folder; }

private:
    Path folder;
};

}  // namespace korvane
