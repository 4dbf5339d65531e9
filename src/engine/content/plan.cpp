/*
 * Turns the written description of a scene or template into a flat, depth-first list of objects,
 * with inheritance, variables and repeated children worked out, and resolves object paths against
 * that list. `makePlan` starts a `Planner` at the root; `addObject` merges what the object
 * inherits, reads its entries, appends it and then recurses into its children. The searches behind
 * `Plan::resolve` lean on that order: a subtree is one unbroken range of indices, and the index
 * lists in `byName` are ascending.
 */
#include "engine/content/plan.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/content/codec.h"
#include "engine/content/content_store.h"
#include "engine/content/variables.h"

namespace korvane {
namespace {

/// Every other key of an object names a component.
bool isObjectKey(std::string_view key) {
    constexpr std::string_view keys[] = {"name", "tag",  "layer", "hidden", "at",     "rot",      "scale", "children",
                                         "like", "with", "each",  "when",   "unless", "abstract", "index"};
    return std::ranges::find(keys, key) != std::end(keys);
}

/// How a description drops a component or child that it inherits.
bool isRemoved(const Data& data) {
    return data.isScalar() && data.text() == "removed";
}

/// The entries of `base` in their order, then the new ones of `over`. `combine` settles those that both have.
template <class Combine>
Data mergeMaps(const Data& base, const Data& over, Combine combine) {
    // A key written without a value keeps the inherited map, so an empty `Light:` leaves all
    // inherited fields. Otherwise, unless both are maps, the new value replaces the old one whole,
    // which is how the scalar `removed` displaces an inherited component or child.
    if (over.isNull() && base.isMap()) return base;
    if (!base.isMap() || !over.isMap()) return over;
    std::vector<Data::Entry> entries(base.entries().begin(), base.entries().end());
    for (const auto& [key, value] : over.entries()) {
        const auto found = std::ranges::find(entries, key, &Data::Entry::first);
        if (found == entries.end()) {
            entries.emplace_back(key, value);
        } else {
            found->second = combine(key, found->second, value);
        }
    }
    return over.withEntries(std::move(entries));
}

/// Children merge by name, components by field and parameters one by one. A field's value is replaced whole.
Data mergeObjects(const Data& base, const Data& over) {
    return mergeMaps(base, over, [](std::string_view key, const Data& inherited, const Data& own) {
        if (key == "children") {
            return mergeMaps(inherited, own, [](auto, const Data& a, const Data& b) { return mergeObjects(a, b); });
        }
        // `with` is an object key too, yet it merges entry by entry as components do. With a base
        // `Light: {color: red, range: 5}` and an own `Light: {range: 8}`, the result keeps red and
        // has range 8.
        if (key != "with" && isObjectKey(key)) return own;
        return mergeMaps(inherited, own, [](auto, const Data&, const Data& value) { return value; });
    });
}

class Planner {
public:
    explicit Planner(ContentStore& content) : content(content) {}

    Plan plan;

    void addObject(const Data& name, const Data& written, const Variables& outer, std::size_t parent) {
        constexpr int deepest = 64;
        // Each object starts with an empty lineage, so a template among its own children is not
        // noticed by `inherit`. Its depth grows with each round instead, and it fails at depth 65.
        const std::size_t index = plan.objects.size();
        const int depth = index == 0 ? 0 : plan.objects[parent].depth + 1;
        if (depth > deepest) written.fail(fmt::format("'{}' contains itself", name.text()));

        Data description = written;
        std::vector<std::string> lineage;
        inherit(description, written, name, outer, lineage);
        const Variables variables = variablesOf(description, name, outer);

        ObjectPlan object{.name = variables.valueOf("name", description).text(), .tag = std::string(Object::noTag)};
        object.parent = parent;
        object.depth = depth;
        object.layer = index == 0 ? 0 : plan.objects[parent].layer;
        for (const auto& [key, value] : description.entries()) readEntry(object, key, value, variables);
        plan.byName[object.name].push_back(index);
        // Appended before its children, which read their depth and layer from it. From here on it
        // is reached by index, since the vector may move its objects while it grows.
        plan.objects.push_back(std::move(object));

        if (const Data* children = description.find("children")) addChildren(*children, variables, index);
        // If a root has children A and B, and A has a child C, the order is root 0, A 1, C 2, B 3,
        // and their ends are 4, 3, 3 and 4.
        plan.objects[index].end = plan.objects.size();
    }

private:
    static Variables variablesOf(const Data& description, const Data& name, const Variables& outer) {
        Variables variables(&outer);
        if (const Data* parameters = description.find("with")) {
            for (const auto& [key, value] : parameters->entries()) variables.define(key, value);
        }
        const Data* renamed = description.find("name");
        variables.define("name", renamed ? *renamed : name);
        return variables;
    }

    /// Lays `description` over all that `heir` is like. Of several, the last counts most.
    void inherit(Data& description, const Data& heir, const Data& name, const Variables& outer,
                 std::vector<std::string>& lineage) {
        // Read from `heir` and not from `description`, because the merged description still
        // carries the `like` of a level already handled.
        const Data* like = heir.find("like");
        if (!like) return;
        const Data names = variablesOf(description, name, outer).fillIn(*like);
        const auto bases = names.oneOrMany();
        // Each base goes beneath what is merged so far, so the earlier one wins. For `like: [a,
        // b]`, b and its own bases are merged before a, and b's values beat a's.
        for (auto base = bases.rbegin(); base != bases.rend(); ++base) {
            if (std::ranges::count(lineage, base->text()) > 0) {
                base->fail(fmt::format("'{}' is like itself", base->text()));
            }
            const Data* inherited = content.findDescription(base->text());
            if (!inherited) base->fail(fmt::format("there is no template '{}'", base->text()));
            description = mergeObjects(*inherited, description);
            // The name stays only while its own bases are followed, so two bases may share an
            // ancestor, but a circle fails.
            lineage.push_back(base->text());
            inherit(description, *inherited, name, outer, lineage);
            lineage.pop_back();
        }
    }

    void readEntry(ObjectPlan& object, std::string_view key, const Data& written, const Variables& variables) {
        const auto value = [&] { return variables.fillIn(written); };
        if (key == "tag") {
            object.tag = value().text();
        } else if (key == "layer") {
            object.layer = readLayer(value());
        } else if (key == "hidden") {
            object.hidden = value().truth();
        } else if (key == "at") {
            object.position = readVec3(value());
        } else if (key == "rot") {
            object.rotation = euler(readVec3(value()));
        } else if (key == "scale") {
            object.scale = readVec3(value());
        } else if (!isObjectKey(key)) {
            addComponent(object, variables.fillIn(written.withText(std::string(key))), value());
        }
    }

    void addComponent(ObjectPlan& object, const Data& key, const Data& fields) {
        if (isRemoved(fields)) return;
        // "TYPE.anything" lets an object have several of one type.
        const std::string typeName = key.text().substr(0, key.text().find('.'));
        const TypeInfo* type = content.componentTypes().find(typeName);
        if (!type) key.fail(fmt::format("there is no component '{}'", typeName));
        // Keeps the order of the merged entries, inherited ones first. `Loader::loadFields` counts
        // on it when it pairs fields with components.
        object.components.push_back({type, fields, fields.truthOr("enabled", true)});
    }

    void addChildren(const Data& children, const Variables& variables, std::size_t parent) {
        for (const auto& [key, child] : children.entries()) {
            if (isRemoved(child)) continue;
            // Only the child's name is filled in here; `addObject` fills in the rest with this
            // round's variables, after merging what the child inherits.
            variables.repeat(child, [&, &key = key, &child = child](const Variables& round) {
                addObject(round.fillIn(child.withText(key)), child, round, parent);
            });
        }
    }

    ContentStore& content;
};

/// The shallowest object of that name in the subtree of `top`, which must be the only one at its depth.
std::optional<std::size_t> nearestBelow(const Plan& plan, std::size_t top, std::string_view name, const Data& path) {
    const auto named = plan.byName.find(name);
    if (named == plan.byName.end()) return std::nullopt;
    const auto& all = named->second;
    // The bounds leave out `top` itself and everything from its end on. With `top` 1, end 4 and
    // objects of that name at 1, 2, 4 and 6, only 2 remains.
    const std::span inside(std::ranges::upper_bound(all, top), std::ranges::lower_bound(all, plan.objects[top].end));
    if (inside.empty()) return std::nullopt;

    const auto depthOf = [&plan](std::size_t index) { return plan.objects[index].depth; };
    const std::size_t nearest = *std::ranges::min_element(inside, {}, depthOf);
    if (std::ranges::count(inside, depthOf(nearest), depthOf) > 1) {
        path.fail(fmt::format("several objects below '{}' are named '{}'", plan.objects[top].name, name));
    }
    return nearest;
}

/// Looks below `from`, then below each of its ancestors in turn.
std::optional<std::size_t> nearestAround(const Plan& plan, std::size_t from, std::string_view name, const Data& path) {
    for (std::size_t top = from;; top = plan.objects[top].parent) {
        // Descendants come before the object itself, and siblings are reached once the search
        // climbs to the parent. The root is its own parent, so the loop must stop there.
        if (const auto found = nearestBelow(plan, top, name, path)) return found;
        if (plan.objects[top].name == name) return top;
        if (top == 0) return std::nullopt;
    }
}

}  // namespace

std::size_t Plan::resolve(const Data& path, std::size_t from) const {
    // Only the first step may climb. `Hull/Light` takes the nearest `Hull` around `from`, then a
    // `Light` below it; `../Door` looks for `Door` only below the parent.
    auto search = &nearestAround;
    for (const std::string& step : split(path.text(), '/')) {
        if (step == "..") {
            if (from == 0) path.fail(fmt::format("'{}' has no parent here", objects[0].name));
            from = objects[from].parent;
        } else if (step != ".") {
            const auto found = search(*this, from, step, path);
            if (!found) path.fail(fmt::format("there is no object '{}' for '{}'", step, objects[from].name));
            from = *found;
        }
        search = &nearestBelow;
    }
    return from;
}

Plan makePlan(ContentStore& content, std::string_view name, const Data& description) {
    Planner planner(content);
    planner.addObject(description.withText(std::string(name)), description, Variables(content), 0);
    // Taken from the description as written, so an index that comes only through `like` does not
    // count.
    planner.plan.buildIndex = description.integerOr("index", -1);
    return std::move(planner.plan);
}

}  // namespace korvane
