#include "framework/ServiceLocator.h"

#include <cxxabi.h>

#include "engine/assets/AssetDatabase.h"
#include "framework/AppConfig.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

std::shared_ptr<AppConfig> ServiceLocator::config;

std::unordered_map<std::type_index, std::shared_ptr<void>>& ServiceLocator::Services() {
    // Being local to the function, the map is built on first use, so registration works even
    // during static initialisation elsewhere.
    static std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    return services;
}

std::string ServiceLocator::FullName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it must be freed after the copy; on
    // failure the pointer is null, which free accepts.
    std::free(demangled);
    // Turns a::b::C into a.b.C.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

void ServiceLocator::ConfigureAfterAssembliesLoaded() {
    auto& assets = engine::AssetDatabase::Current();
    // Any subclass of the toolkit's configuration is accepted; none at all is not an error and
    // goes unsaid: the toolkit's own configuration registers only the framework's services.
    config = assets.Exists(AppConfig::AssetPath) ? assets.Load<AppConfig>(AppConfig::AssetPath) : std::make_shared<AppConfig>();
    config->ConfigureAfterAssembliesLoaded();
}

// Needs the first hook to have run: config is null before it and again after Reset.
void ServiceLocator::ConfigureAfterSceneLoaded() { config->ConfigureAfterSceneLoaded(); }

void ServiceLocator::Reset() {
    Services().clear();
    config.reset();
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
