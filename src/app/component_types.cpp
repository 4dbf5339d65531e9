#include "app/client.h"
#include "engine/components.h"
#include "engine/content/content_store.h"

namespace korvane {

std::shared_ptr<ContentStore> openContent() {
    ComponentTypes types;
    addEngineComponents(types);
    return std::make_shared<ContentStore>(contentFolder(), std::move(types));
}

}  // namespace korvane
