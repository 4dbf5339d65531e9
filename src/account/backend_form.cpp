/*
 * Collects the named values of a backend request and posts them. The constructors put the request
 * key first and the player's name second, add appends behind them and returns the same form for
 * chaining, and post hands the collected list to the Http service without changing it.
 */
#include "account/backend_form.h"

#include "account/game_tables.h"
#include "engine/scene/application.h"

namespace korvane {

BackendForm::BackendForm(Application& app, std::string requestKey) : app(app) {
    add(rules::field::requestKey, std::move(requestKey));
}

BackendForm::BackendForm(Application& app, std::string requestKey, std::string playerName)
    : BackendForm(app, std::move(requestKey)) {
    add(rules::field::playerName, std::move(playerName));
}

// The entry is looked up in the GameTables strings. The constructors come through here too, so
// that table has to be filled before the first form is built.
BackendForm& BackendForm::add(int entry, std::string text) {
    return add(app.service<GameTables>().strings.at(entry), std::move(text));
}

BackendForm& BackendForm::add(std::string name, std::string text) {
    form.emplace_back(std::move(name), std::move(text));
    return *this;
}

Request BackendForm::post(const std::string& address) const {
    return app.service<Http>().post(address, form);
}

}  // namespace korvane
