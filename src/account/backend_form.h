#pragma once

#include <string>

#include "platform/http/http.h"
#include "rules/field_names.h"
#include "rules/words.h"

namespace korvane {

class Application;

/// A request to the backend, filled in sending order:
///
///     auto request = BackendForm(app(), hash, tempName).add(rules::field::clanName, clan).post(uJoinClan);
///     co_await request;
class BackendForm {
public:
    /// Opens with the request key, and with the player's name if one is given.
    BackendForm(Application& app, std::string requestKey);
    BackendForm(Application& app, std::string requestKey, std::string playerName);

    /// A field is named by its entry in the field-name table, or literally.
    BackendForm& add(int entry, std::string text);
    BackendForm& add(int entry, int number) { return add(entry, std::to_string(number)); }
    BackendForm& add(std::string name, std::string text);
    BackendForm& add(std::string name, int number) { return add(std::move(name), std::to_string(number)); }
    BackendForm& addTruth(int entry, bool truth) {
        return add(entry, std::string(truth ? rules::word::yes : rules::word::no));
    }

    Request post(const std::string& address) const;
    const Form& fields() const { return form; }

private:
    Application& app;
    Form form;
};

}  // namespace korvane
