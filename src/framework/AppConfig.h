#pragma once

#include "engine/assets/Asset.h"
#include "rx/Task.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// The toolkit's configuration asset: registers the framework's services and offers
/// two steps in which a game registers its own. Loaded from "AppConfig.json" of the
/// assets folder by start-up hook 1; any subclass's asset is accepted.
class AppConfig : public engine::Asset {
public:
    static constexpr const char* AssetPath = "AppConfig.json";
    static const std::string& StaticTypeName();
    const std::string& TypeName() const override { return StaticTypeName(); }

    /// Registers Game, IPersistency and EventBus, in this order, then runs CustomConfigureAfterAssembliesLoaded.
    void ConfigureAfterAssembliesLoaded();
    /// Runs CustomConfigureAfterSceneLoaded and, when its task completes, Game.Initialize.
    void ConfigureAfterSceneLoaded();

protected:
    /// A game's own registrations of hook 1; they must be done before it returns.
    virtual rx::Task CustomConfigureAfterAssembliesLoaded() { return rx::Task::Completed(); }
    /// A game's own registrations of hook 2.
    virtual rx::Task CustomConfigureAfterSceneLoaded() { return rx::Task::Completed(); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
