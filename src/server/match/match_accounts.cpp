#include "server/match/match_accounts.h"

#include "base/text.h"
#include "rules/names.h"
#include "server/secrets/password_hash.h"

namespace korvane::server {

MatchAccounts::MatchAccounts(Path file, Log log) : file(std::move(file)), log(std::move(log)) {
    for (const auto& line : split(readFile(this->file).value_or(""), '\n')) {
        if (const auto words = split(line, ' '); words.size() == 2) hashes[words[0]] = words[1];
    }
}

Result<> MatchAccounts::add(const std::string& name, const std::string& password) {
    if (!rules::isPlayerName(name)) {
        return Failure{fmt::format("A name is {} to {} letters and digits.", rules::shortestName, rules::longestName)};
    }
    if (password.empty()) return Failure{"Please insert a password."};
    if (hashes.contains(name)) return Failure{"That name is taken."};

    const auto hash = hashPassword(password);
    if (hash) hashes[name] = *hash;
    const auto stored = hash ? save() : Failure{hash.error()};
    if (stored) return {};

    hashes.erase(name);
    log.error("{}", stored.error());
    return Failure{"The account could not be stored."};
}

Result<> MatchAccounts::verify(const std::string& name, const std::string& password) const {
    const auto account = hashes.find(name);
    if (account != hashes.end() && passwordMatches(account->second, password)) return {};
    return Failure{"Wrong name or password."};
}

Result<> MatchAccounts::save() const {
    std::string text;
    for (const auto& [name, hash] : hashes) text += fmt::format("{} {}\n", name, hash);
    return writeFileAtomically(file, text);
}

}  // namespace korvane::server
