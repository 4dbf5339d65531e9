#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_store.h"

namespace korvane {

/// Names a sprite, model, sound or other asset, or nothing. The asset is loaded when it is first followed, so a run
/// that draws nothing loads no art. An asset type `T` has:
///
///     static constexpr std::string_view kind = "sprite";
///     static bool exists(ContentStore& content, std::string_view name);
///     static std::shared_ptr<const T> load(ContentStore& content, const std::string& name);
template <class T>
class Asset {
public:
    Asset() = default;

    /// Empty when the content has no such asset.
    static Asset named(ContentStore& content, std::string_view name) {
        return T::exists(content, name) ? Asset(content.assetSlot(T::kind, name)) : Asset();
    }

    explicit operator bool() const { return slot != nullptr; }
    bool operator==(const Asset&) const = default;
    std::string_view name() const { return slot ? std::string_view(slot->name) : std::string_view(); }

    /// Stays at one address for as long as the content store lives.
    const T& operator*() const {
        if (!slot) throwDeadReference();
        if (!slot->loaded) slot->loaded = T::load(*slot->content, slot->name);
        return *static_cast<const T*>(slot->loaded.get());
    }
    const T* operator->() const { return &**this; }
    std::shared_ptr<const T> shared() const {
        const T* asset = &**this;
        return {slot->loaded, asset};
    }

private:
    explicit Asset(AssetSlot& slot) : slot(&slot) {}

    AssetSlot* slot = nullptr;
};

}  // namespace korvane
