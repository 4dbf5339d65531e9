#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/service.h"

namespace korvane {

class Application;

namespace language {
constexpr std::string_view english = "English";
constexpr std::string_view spanish = "Spanish";
}  // namespace language

/// Stores English if the player has not chosen yet.
void chooseDefaultLanguage(Application& app);
/// One of two literals, by the player's language.
std::string inLanguage(Application& app, std::string_view english, std::string_view spanish);
/// The text of a key of content/languages.xml, in the player's language.
std::string tableText(Application& app, std::string_view key);

/// The string table of one language. As a service it outlives the `changeLang` that loaded it.
class Lang final : public Service {
public:
    /// Loads the player's language.
    explicit Lang(Application& app);

    void setLanguage(std::string_view language);
    /// Logs an error, and gives "", for a key that the table lacks.
    std::string getString(std::string_view name) const;
    const TextMap<std::string>& strings() const { return Strings; }

private:
    Path file;
    Log log;
    std::string loaded;
    TextMap<std::string> Strings;
};

}  // namespace korvane
