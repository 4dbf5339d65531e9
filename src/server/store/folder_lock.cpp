#include "server/store/folder_lock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/text.h"

namespace korvane::server {

FolderLock::FolderLock(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Path file = folder / "server.lock";
    // Not inherited, so that the chat server which this one starts never holds the folder after it.
    descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(),
                                fmt::format("cannot write to the data folder {}", folder.string()));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const std::vector<std::string> holder = split(trim(readFile(file).value_or("")), ' ');
        ::close(descriptor);
        const std::string where =
            holder.size() == 3 ? fmt::format(", which serves on {}:{}", holder[1], holder[2]) : "";
        throw std::runtime_error(fmt::format("the data folder {} is held by process {}{}; only one server may use it",
                                             folder.string(), holder.empty() ? "?" : holder[0], where));
    }
    describe(std::to_string(::getpid()));
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) ::close(descriptor);
}

void FolderLock::announce(const ServerAddress& address) const {
    describe(fmt::format("{} {} {}", ::getpid(), address.host, address.httpPort));
}

void FolderLock::describe(const std::string& text) const {
    // In place, since a new file would not carry the lock. The lock holds without the text.
    const std::string line = text + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, line.data(), line.size(), 0);
    }
}

}  // namespace korvane::server
