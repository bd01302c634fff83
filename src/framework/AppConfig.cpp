/*
 * Fills the ServiceLocator in two start-up steps and registers a factory for the asset under its
 * type name. The first step must precede the second, which fetches the Game that the first one
 * added.
 */
#include "framework/AppConfig.h"

#include "engine/platform/KeyValueStore.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "framework/StoredSettingsPersistency.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

namespace {
const bool registered = [] {
    engine::AssetRegistry::Register(AppConfig::StaticTypeName(), [] { return std::make_shared<AppConfig>(); });
    return true;
}();
}  // namespace

const std::string& AppConfig::StaticTypeName() {
    // A function-local static, so the name exists even when the registration above asks for it
    // during static initialisation.
    static const std::string name = "TavixToolbox.AppConfig";
    return name;
}

void AppConfig::ConfigureAfterAssembliesLoaded() {
    ServiceLocator::AddService<Game>(std::make_shared<Game>());
    ServiceLocator::AddService<IPersistency>(std::make_shared<StoredSettingsPersistency>());
    // The constructor is private and open to AppConfig as a friend; std::make_shared could not
    // call it.
    ServiceLocator::AddService<EventBus>(std::shared_ptr<EventBus>(new EventBus()));
    CustomConfigureAfterAssembliesLoaded();
}

void AppConfig::ConfigureAfterSceneLoaded() {
    CustomConfigureAfterSceneLoaded().Then([] { ServiceLocator::GetService<Game>()->Initialize(); });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
