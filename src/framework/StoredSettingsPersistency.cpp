#include "framework/StoredSettingsPersistency.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

engine::KeyValueStore& StoredSettingsPersistency::Store() {
    // Opened lazily: the game registers the service but never uses it, so no run touches the disk.
    if (!store) store = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile("hole"));
    return *store;
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
