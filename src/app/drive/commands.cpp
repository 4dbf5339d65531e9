/*
 * Runs one line of a driver script against a Harness. runCommand cuts off the first word, finds it
 * in the commands table and calls its function with a Line, from which the function takes its
 * further words and in which it may leave a value. Words left over are an error, so a command has
 * to consume all that it accepts.
 */
#include "app/drive/commands.h"

#include <algorithm>

#include "app/drive/fighter.h"
#include "app/drive/harness.h"
#include "engine/audio/audio.h"
#include "engine/scene/screen.h"

namespace korvane {
namespace {

/// What is left of a line. A word with spaces goes in double quotes.
class Words {
public:
    // Only views the text, which must outlive this object.
    explicit Words(std::string_view line) : left(trim(line)) {}

    // Returns an empty word at the end of the line. From "a b" 3, with the quotes, it takes a b,
    // drops the closing quote and leaves 3. A quote that is never closed runs to the end.
    std::string optional() {
        const bool quoted = left.starts_with('"');
        const auto end = std::min(left.find(quoted ? '"' : ' ', 1), left.size());
        std::string word(left.substr(quoted, end - quoted));
        // The limit matters for the last word, where end + 1 lies past the end and substr would
        // throw.
        left = trim(left.substr(std::min(end + 1, left.size())));
        return word;
    }
    // Tests the line and not the word, so an empty pair of quotes passes as an empty word.
    std::string next() {
        if (left.empty()) throw DriveError("the command needs more words");
        return optional();
    }
    float number() {
        const std::string word = next();
        if (const auto value = parseFloat(word)) return *value;
        throw DriveError(fmt::format("'{}' is not a number", word));
    }
    Vec2 pair() {
        const float x = number();
        return {x, number()};
    }
    bool choice(std::string_view yes, std::string_view no) {
        const std::string word = next();
        if (word != yes && word != no) throw DriveError(fmt::format("expected '{}' or '{}', not '{}'", yes, no, word));
        return word == yes;
    }
    // Empties the line too, or runCommand would report the same words as surplus.
    std::string rest() { return std::string(std::exchange(left, {})); }

private:
    std::string_view left;
};

struct Line {
    Player& player() const { return harness.current(); }

    // runCommand fills these three by position, so their order matters.
    Harness& harness;
    Words words;
    std::string value;
};

void player(Line& line) {
    const std::string id = line.words.next();
    line.harness.player(id, line.words.optional());
}

void until(Line& line) {
    const auto wait = line.words.choice("scene", "shown") ? &Player::untilScene : &Player::untilShown;
    (line.player().*wait)(line.words.next());
}

void type(Line& line) {
    const std::string name = line.words.next();
    // The remainder is typed as it stands, with its inner spaces and any quotes.
    line.player().type(name, line.words.rest());
}

void drag(Line& line) {
    const Vec2 from = line.player().reach(line.words.next());
    // The two numbers are an offset from the starting point, not a place on the screen.
    line.player().drag(from, from + line.words.pair());
}

void place(Line& line) {
    const auto slot = static_cast<int>(line.words.number());
    // A refusal is a value and not an error, so that a script can expect it.
    line.value = Fighter(line.player()).place(slot, line.words.pair()) ? "played" : "refused";
}

void spawn(Line& line) {
    const std::string card = line.words.next();
    Fighter(line.player()).spawn(card, line.words.pair());
}

void key(Line& line) {
    const std::string name = lowerCase(line.words.next());
    line.player().key(name, line.words.choice("down", "up"));
}

void get(Line& line) {
    const std::string component = line.words.next();
    const std::string field = line.words.next();
    line.value = line.player().field(component, field, line.words.optional());
}

void expect(Line& line) {
    const std::string wanted = line.words.next();
    // The remainder is a command of its own: in "expect refused place 1 3 4", "place 1 3 4" is run
    // and its value compared with "refused". The comparison is of text, so 1 and 1.0 differ.
    const std::string found = line.harness.run(line.words.rest());
    if (found != wanted) throw DriveError(fmt::format("expected '{}', not '{}'", wanted, found));
}

void record(Line& line) {
    const auto recorded = line.player().service<Audio>().record(line.words.rest());
    if (!recorded) throw DriveError(recorded.error());
}

void size(Line& line) {
    line.player().service<Screen>().size = line.words.pair();
    // Runs a frame at the new size before the next command is read.
    line.harness.frame();
}

struct Command {
    std::string_view name;
    void (*run)(Line&);
};

// The functions without a line.value of their own yield an empty text.
constexpr Command commands[] = {
    {"player", player},
    {"quit", [](Line& line) { line.harness.quit(); }},
    {"wait", [](Line& line) { line.harness.wait(line.words.number()); }},
    {"until", until},
    {"tap", [](Line& line) { line.player().tap(line.words.next()); }},
    {"type", type},
    {"drag", drag},
    {"place", place},
    {"spawn", spawn},
    {"key", key},
    {"stick", [](Line& line) { line.player().stick(line.words.pair()); }},
    {"text", [](Line& line) { line.value = line.player().text(line.words.next()); }},
    {"count",
     [](Line& line) { line.value = std::to_string(line.player().scene().findAllByTag(line.words.next()).size()); }},
    {"get", get},
    {"expect", expect},
    {"list", [](Line& line) { line.value = fmt::format("{}", fmt::join(line.player().tappable(), " ")); }},
    {"size", size},
    {"shot", [](Line& line) { line.player().shot(line.words.rest()); }},
    {"record", record},
};

}  // namespace

std::string runCommand(Harness& harness, std::string_view text) {
    Line line{harness, Words(text), {}};
    const std::string name = line.words.optional();
    if (name.empty() || name.starts_with('#')) return {};

    const auto command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands)) throw DriveError(fmt::format("there is no command '{}'", name));
    command->run(line);
    // Only the command knows how many words it takes, so this comes after the run, and its effect
    // has already happened when the error is thrown.
    if (const std::string extra = line.words.rest(); !extra.empty()) {
        throw DriveError(fmt::format("'{}' does not take '{}'", name, extra));
    }
    return line.value;
}

}  // namespace korvane
