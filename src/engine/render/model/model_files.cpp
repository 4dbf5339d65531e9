/*
 * Loads a model's YAML and merges it with the models that it is `like`. `describe` calls itself
 * for those ancestors, lays them over one another in the order given, then puts the model's own
 * description on top, so the later one wins. Most keys go through `overlay`, while parts are
 * matched by name and clips merge a level deeper. Results stay in `described`, which also marks
 * the models still being worked out.
 */
#include "engine/render/model/model_files.h"

#include <algorithm>

#include "engine/content/optional_keys.h"

namespace korvane {
namespace {

/// Clips, one clip, its keys: a limb's track is replaced whole.
constexpr int clipDepth = 3;

Data with(const Data& map, std::string key, Data value) {
    return overlay(map, map.withEntries({{std::move(key), std::move(value)}}));
}

/// `add` gathers over the generations, until one of them gives new `shapes`.
Data inheritPart(const Data& base, const Data& changes) {
    std::vector<Data> added;
    // With [a] in the base and [b] in the change, the result is [a, b]; if the change brings
    // `shapes` too, only [b] is left.
    if (!changes.find("shapes")) std::ranges::copy(valueAt(base, "add").items(), std::back_inserter(added));
    std::ranges::copy(valueAt(changes, "add").items(), std::back_inserter(added));
    return with(overlay(base, changes), "add", changes.withItems(added));
}

Data inheritParts(const Data& base, const Data& changes) {
    std::vector<Data> parts(base.items().begin(), base.items().end());
    for (const Data& change : changes.items()) {
        const auto part =
            std::ranges::find(parts, change["name"].text(), [](const Data& old) { return old["name"].text(); });
        if (part == parts.end()) {
            parts.push_back(change);
        } else {
            *part = inheritPart(*part, change);
        }
    }
    return changes.withItems(parts);
}

Data inherit(const Data& base, const Data& changes) {
    // Two levels merge a map such as `palette` entry by entry, but replace the list of `parts`
    // whole, so that is merged again below.
    Data whole = overlay(base, changes, 2);
    if (const Data* parts = changes.find("parts"))
        whole = with(whole, "parts", inheritParts(valueAt(base, "parts"), *parts));
    if (const Data* clips = changes.find("clips"))
        whole = with(whole, "clips", overlay(valueAt(base, "clips"), *clips, clipDepth));
    return whole;
}

}  // namespace

Data overlay(const Data& base, const Data& changes, int depth) {
    if (depth == 0 || !base.isMap() || !changes.isMap()) return changes;
    std::vector<Data::Entry> entries(base.entries().begin(), base.entries().end());
    for (const auto& [key, value] : changes.entries()) {
        const auto old = std::ranges::find(entries, key, &Data::Entry::first);
        if (old == entries.end()) {
            entries.emplace_back(key, value);
        } else {
            old->second = overlay(old->second, value, depth - 1);
        }
    }
    return changes.withEntries(std::move(entries));
}

const Data& ModelFiles::describe(const Data& name) {
    if (!list(content).contains(name.text())) failMissingAsset(name, "model");
    // The null entry made here marks the model as begun, and meeting it again during the recursion
    // means a loop. `known` is used after the recursion may have added entries, so the container
    // must keep it valid.
    const auto [known, isNew] = described.try_emplace(name.text());
    if (!isNew && known->second.isNull()) name.fail("the model " + name.text() + " is like itself");
    if (!isNew) return known->second;

    const Data own = Data::load(list(content).at(name.text()));
    own.allowOnly(
        {"abstract", "like", "palette", "props", "parts", "clips", "face", "scale", "outline", "triangles", "grain"});
    Data whole = own.withEntries({});
    for (const Data& base : valueAt(own, "like").oneOrMany()) whole = inherit(whole, describe(base));
    return known->second = inherit(whole, own);
}

}  // namespace korvane
