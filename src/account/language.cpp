/*
 * Picks texts by the player's stored language, either from two literals or from the table that
 * Lang reads out of an XML file. Lang holds one language at a time, and setLanguage replaces the
 * whole table.
 */
#include "account/language.h"

#include <pugixml.hpp>

#include "account/preference_keys.h"
#include "engine/content/content_store.h"
#include "engine/scene/application.h"
#include "platform/preferences.h"

namespace korvane {

void chooseDefaultLanguage(Application& app) {
    auto& preferences = app.service<Preferences>();
    if (preferences.text(preference::language).empty()) {
        preferences.setText(preference::language, std::string(language::english));
    }
}

std::string inLanguage(Application& app, std::string_view english, std::string_view spanish) {
    // Anything but "Spanish" gives the English text, an unset preference included.
    return std::string(app.service<Preferences>().text(preference::language) == language::spanish ? spanish : english);
}

std::string tableText(Application& app, std::string_view key) {
    return app.service<Lang>().getString(key);
}

Lang::Lang(Application& app) : file(app.content().folder() / "languages.xml"), log(app.log()) {
    setLanguage(inLanguage(app, language::english, language::spanish));
}

void Lang::setLanguage(std::string_view language) {
    // The name is recorded before the file is read. Asking again for the same language returns
    // here, with the table as the last attempt left it.
    if (std::exchange(loaded, language) == language) return;
    Strings.clear();

    pugi::xml_document document;
    if (const auto parsed = document.load_file(file.c_str()); !parsed) {
        return log.error("{}: {} at byte {}", file.string(), parsed.description(), parsed.offset);
    }
    const pugi::xml_node texts = document.document_element().child(loaded.c_str());
    if (!texts) return log.error("The specified language does not exist: {}", language);

    for (const pugi::xml_node& text : texts.children()) {
        const std::string key = text.attribute("name").value();
        // emplace does not overwrite, so the first text of a repeated key stays and the repeat is
        // logged.
        if (!Strings.emplace(key, text.text().get()).second) log.error("{} has {} twice", language, key);
    }
}

std::string Lang::getString(std::string_view name) const {
    if (const auto found = Strings.find(name); found != Strings.end()) return found->second;
    log.error("The specified string does not exist: {}", name);
    return "";
}

}  // namespace korvane
