#pragma once

#include <deque>
#include <string>

#include "base/files.h"
#include "base/log.h"
#include "engine/scene/service.h"
#include "platform/storage/seal.h"
#include "platform/wire/form.h"

namespace korvane {

/// Posts that must reach the server once each, in their order, kept in a sealed file of their own, since they may hold
/// a login token. Each change is written before the call that makes it returns, whole or not at all, so a post that has
/// been kept survives any death. A write that fails is logged as an error and leaves the file as it was: the change
/// holds in memory, and reaches the disk with the next write that succeeds, so only a death before then loses it.
class Journal final : public Service {
public:
    struct Entry {
        std::string address;
        wire::Form form;

        bool operator==(const Entry&) const = default;
    };

    /// A file that cannot be understood is set aside as NAME.damaged, and this starts empty.
    Journal(Path file, Log log, Seal seal);

    /// The file was set aside at the start, so that whatever it held is lost, until the player has been told.
    bool lostEntries() const { return lost; }
    void toldOfLoss() { lost = false; }

    bool empty() const { return entries.empty(); }
    const Entry& front() const { return entries.front(); }
    const std::deque<Entry>& all() const { return entries; }

    void push(Entry entry);
    void pop();

private:
    void write() const;

    Path file;
    Log log;
    Seal seal;
    std::deque<Entry> entries;
    bool lost = false;
};

}  // namespace korvane
