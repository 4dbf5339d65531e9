#pragma once

#include <optional>
#include <string_view>

#include "collection/chests/chest_contents.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Picture;
class PrizeView;

/// The panel of an opening canvas. Each time that it is shown it presents the next prize, and after the last it
/// removes the canvas.
class Reveal : public Component {
public:
    static void describe(Description<Reveal>& type);

    /// The contents are taken from `cs` at the first showing.
    void getStuff(ContentsFetcher& cs) { fetcher = cs; }
    void setChestImg(const Picture& sprite);
    void enabledisable() { object().setShown(!object().shownSelf()); }

protected:
    PrizeView& view() const;
    void close();

    Ref<ContentsFetcher> fetcher;
    Ref<Object> canvasOpenChest;

private:
    Ref<Picture> btn_chest_Image;
};

/// Makes a copy of an opening canvas, whose reveal begins at once.
void openChest(const TemplateRef& canvas, std::string_view name, ContentsFetcher& fetcher);

/// Credits the whole chest at its first showing, and then shows the cards from last to first, and the coins.
class cardIndicatorSpecial final : public Reveal {
public:
    static void describe(Description<cardIndicatorSpecial>& type);

    /// Hides the panel after that many seconds.
    Routine disableME(float time);

private:
    void onEnable() override;
    /// On a canvas that is named after a bought chest, that chest's fetcher holds over any other.
    void chooseFetcher();
    void keepRecord() const;

    Ref<ContentsFetcher> chestBig, chestMagical, chestSMagical;
    std::optional<ChestContents> contents;
    int qty = 0;  ///< The stack in view; -1 for the coins.
};

/// A panel that opens a chest outside the slots, once its contents have arrived.
class boughtChest final : public Component {
public:
    static void describe(Description<boughtChest>& type);

private:
    void onEnable() override;

    Ref<Picture> img;
    Ref<chestSpecial> cs;
    Ref<cardIndicatorSpecial> cis;
};

}  // namespace korvane
