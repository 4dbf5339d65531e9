#pragma once

#include "engine/content/content_store.h"

namespace korvane {

/// The model files of the content, with `like` worked in.
class ModelFiles {
public:
    explicit ModelFiles(ContentStore& content) : content(content) {}

    static const ContentStore::Named<Path>& list(ContentStore& content) { return content.files("models", ".yaml"); }
    /// The whole description of the model that `name` holds the name of.
    const Data& describe(const Data& name);
    /// The colours that every model may use.
    const Data& commonPalette() const { return content.table("palette"); }

private:
    ContentStore& content;
    ContentStore::Named<Data> described;  ///< Null while its ancestors are being read.
};

/// `changes` laid over `base`: maps merge to `depth` levels, and anything else is replaced.
Data overlay(const Data& base, const Data& changes, int depth = 1);

}  // namespace korvane
