/*
 * Turns two reply formats into lists of text fields; the two separators swap roles between them.
 */
#include "social/records.h"

#include "base/text.h"

namespace korvane {

std::vector<std::vector<std::string>> parseRecords(std::string_view reply, std::size_t fieldCount) {
    auto pieces = split(reply, '.');
    // Drops what follows the last dot: with two fields asked for, "a,1.b,2.c" gives two records.
    pieces.pop_back();

    std::vector<std::vector<std::string>> records;
    for (const std::string& piece : pieces) {
        auto fields = split(piece, ',');
        for (std::string& field : fields) field = std::string(trim(field));
        if (fields.size() >= fieldCount) records.push_back(std::move(fields));
    }
    return records;
}

std::vector<std::vector<std::string>> parseLookup(std::string_view reply, std::size_t asked) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& record : split(trim(reply), ',')) {
        // Surplus records are dropped, so a record's index is also valid in the caller's list of
        // what it asked.
        if (records.size() < asked) records.push_back(split(record, '.'));
    }
    return records;
}

}  // namespace korvane
