/*
 * Creates accounts and checks passwords against a `Store`, which sees only names and hashes. `add`
 * and `verify` turn what the store throws into a log line and a general answer for the player.
 * `fileAt` builds a store that answers from memory and rewrites its file at each new account.
 */
#include "server/match/match_accounts.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "base/text.h"
#include "rules/names.h"
#include "server/secrets/password_hash.h"

namespace korvane::server {

MatchAccounts::Store MatchAccounts::fileAt(Path file) {
    struct Kept {
        std::mutex mutex;
        Path file;
        std::map<std::string, std::string> hashes;
    };
    // Both functions share this state, so it lives as long as any copy of either.
    auto kept = std::make_shared<Kept>();
    kept->file = std::move(file);
    for (const auto& line : split(readFile(kept->file).value_or(""), '\n')) {
        // A line that is not exactly two words is skipped, and is gone from the file after the
        // next successful `add`. If a name stands twice, the later hash wins.
        if (const auto words = split(line, ' '); words.size() == 2) kept->hashes[words[0]] = words[1];
    }
    return {.hashOf = [kept](const std::string& name) -> std::optional<std::string> {
                const std::scoped_lock lock(kept->mutex);
                const auto found = kept->hashes.find(name);
                return found == kept->hashes.end() ? std::nullopt : std::optional(found->second);
            },
            .add =
                [kept](const std::string& name, const std::string& hash) {
                    const std::scoped_lock lock(kept->mutex);
                    if (!kept->hashes.emplace(name, hash).second) return false;
                    std::string text;
                    for (const auto& [each, itsHash] : kept->hashes) text += fmt::format("{} {}\n", each, itsHash);
                    if (const auto written = writeFileAtomically(kept->file, text); !written) {
                        // Taking the name out again keeps memory in step with the file, so the
                        // player can try the same name later.
                        kept->hashes.erase(name);
                        throw std::runtime_error(written.error());
                    }
                    return true;
                }};
}

MatchAccounts::MatchAccounts(Store store, Log log) : store(std::move(store)), log(std::move(log)) {}

Result<> MatchAccounts::add(const std::string& name, const std::string& password) {
    if (!rules::isPlayerName(name)) {
        return Failure{fmt::format("A name is {} to {} letters and digits.", rules::shortestName, rules::longestName)};
    }
    if (password.empty()) return Failure{"Please insert a password."};
    try {
        // Spares hashing a password for a name that is already taken. It reserves nothing: another
        // thread may add the name meanwhile, so the result of `store.add` decides.
        if (store.hashOf(name)) return Failure{"That name is taken."};
        const auto hash = hashPassword(password);
        if (!hash) throw std::runtime_error(hash.error());
        if (!store.add(name, *hash)) return Failure{"That name is taken."};
        return {};
    } catch (const std::exception& failure) {
        log.error("{}", failure.what());
        return Failure{"The account could not be stored."};
    }
}

// An unknown name, a wrong password and a failing store all give the same answer, so the reply
// does not tell whether the name exists.
Result<> MatchAccounts::verify(const std::string& name, const std::string& password) const {
    try {
        const auto hash = store.hashOf(name);
        if (hash && passwordMatches(*hash, password)) return {};
    } catch (const std::exception& failure) {
        log.warning("A match-server login was refused: {}", failure.what());
    }
    return Failure{"Wrong name or password."};
}

}  // namespace korvane::server
