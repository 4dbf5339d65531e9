#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/wire/device_credential.h"
#include "platform/wire/service_call.h"
#include "rules/field_names.h"
#include "rules/player_record.h"

namespace korvane {

struct HttpAnswer {
    long status = 0;  ///< 0 when no answer came.
    std::string text;
};

/// One device that speaks to the backend over real HTTP, without the game around it.
class FormClient {
public:
    /// Values by their index in the field-name table.
    using Fields = std::vector<std::pair<int, std::string>>;

    FormClient(std::uint16_t port, std::string name, std::string credential)
        : port(port), name(std::move(name)), credential(std::move(credential)) {}

    /// A GET when there is no body.
    HttpAnswer send(const std::string& path, const std::optional<std::string>& body) {
        const std::string header = fmt::format("{}: {}", wire::deviceCredentialHeader, credential);
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
            curl_slist_append(nullptr, header.c_str()), curl_slist_free_all);
        const curl_write_callback append = [](char* bytes, std::size_t, std::size_t count, void* text) {
            static_cast<std::string*>(text)->append(bytes, count);
            return count;
        };
        HttpAnswer answer;
        curl_easy_reset(curl.get());
        curl_easy_setopt(curl.get(), CURLOPT_URL, fmt::format("http://127.0.0.1:{}{}", port, path).c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer.text);
        if (body) curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(patience.count()));
        if (!from.empty()) curl_easy_setopt(curl.get(), CURLOPT_INTERFACE, from.c_str());
        if (curl_easy_perform(curl.get()) == CURLE_OK)
            curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
        return answer;
    }

    /// How long a request may take, from the connection to the last byte of the answer; 0 for ever.
    std::chrono::milliseconds patience{};
    /// The loopback address that requests come from, if not 127.0.0.1.
    std::string from;

    template <class Reply>
    Result<Reply> call(const wire::ServiceCall<Reply>& call) {
        const auto answer = send(call.path, call.form ? std::optional(wire::encodeForm(*call.form)) : std::nullopt);
        if (answer.status != 200) return Failure{std::to_string(answer.status)};
        return call.parse(answer.text);
    }

    /// The request key and the player's name, then `fields`, then `literal`.
    wire::Form form(const Fields& fields = {}, const wire::Form& literal = {}) const {
        wire::Form all = {{named(rules::field::requestKey), settings()["requestKey"].text()},
                          {named(rules::field::playerName), name}};
        for (const auto& [index, value] : fields) all.emplace_back(named(index), value);
        all.insert(all.end(), literal.begin(), literal.end());
        return all;
    }

    /// `address` is a key of `addresses` in settings.yaml.
    HttpAnswer postForm(std::string_view address, const wire::Form& whole) {
        return send(pathOf(address), wire::encodeForm(whole));
    }
    HttpAnswer post(std::string_view address, const Fields& fields = {}, const wire::Form& literal = {}) {
        return postForm(address, form(fields, literal));
    }

    HttpAnswer signUp() { return post("URL", {}, {{"country", "Perú"}}); }

    /// Throws unless the answer is a record.
    rules::PlayerRecord logIn() {
        auto record = rules::parsePlayerRecord(post("uLogin").text);
        if (!record) throw std::runtime_error(fmt::format("{} cannot log in: {}", name, record.error()));
        return std::move(*record);
    }

    wire::Form recordSave(const rules::PlayerRecord& player) const {
        using namespace rules::field;
        using std::to_string;
        return form({{trophies, to_string(player.trophies)},
                     {crowns, to_string(static_cast<int>(player.crowns))},
                     {coins, to_string(player.coins)},
                     {playerLevel, to_string(player.level)},
                     {gems, to_string(player.gems)}},
                    {{"wins", to_string(player.wins)}, {"playerg", player.loginToken}});
    }

    wire::Form cardTableSave(const rules::PlayerRecord& player, bool tookFreeChest = false) const {
        using namespace rules::field;
        using std::to_string;
        Fields fields = {{freeChestTaken, tookFreeChest ? "True" : "False"},
                         {gems, to_string(player.gems)},
                         {coins, to_string(player.coins)},
                         {crowns, to_string(static_cast<int>(player.crowns))},
                         {experience, to_string(player.experience)},
                         {trophies, to_string(player.trophies)}};
        int held = 0;
        for (int card = 0; card < rules::cardCount; ++card) {
            const rules::CardHolding& holding = player.cards[card];
            fields.emplace_back(cardKey(card), to_string(holding.count));
            fields.emplace_back(cardLevel(card), to_string(holding.level));
            if (const auto found = cardFound(card)) fields.emplace_back(*found, holding.found ? "1" : "0");
            held += holding.count > 0 ? 1 : 0;
        }
        fields.emplace_back(distinctCards, to_string(held));
        return form(fields);
    }

    wire::Form chestSave(const std::array<std::string, 4>& slots, const std::string& unlocking, int gemsLeft) const {
        using namespace rules::field;
        return form({{firstChestSlot, slots[0]},
                     {firstChestSlot + 1, slots[1]},
                     {firstChestSlot + 2, slots[2]},
                     {firstChestSlot + 3, slots[3]},
                     {unlockingSlot, unlocking},
                     {unlockingState, unlocking.empty() ? "0" : "1"},
                     {chestKind, "null"},
                     {chestSaveGems, std::to_string(gemsLeft)}});
    }

    static const Data& settings() {
        static const Data file = Data::load(contentFolder() / "settings.yaml");
        return file;
    }
    static const rules::Catalogue& catalogue() {
        static const auto cards = rules::Catalogue::load();
        return cards;
    }
    static const std::string& named(int field) {
        static const auto names = rules::buildFieldNames(catalogue(), settings());
        return names[field];
    }
    static const std::string& pathOf(std::string_view address) { return settings()["addresses"][address].text(); }

    std::uint16_t port;
    std::string name;
    std::string credential;

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace korvane
