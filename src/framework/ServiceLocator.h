#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/TypeName.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

class AppConfig;

/// The process-wide registry of long-lived services, by exact type. Entries are
/// never removed or replaced; there is no search by base class or interface.
class ServiceLocator {
public:
    ServiceLocator() = delete;

    /// Registers `service` under `T`; throws std::runtime_error "Service already registered: <T>" when `T` is taken.
    template <class T>
    static void AddService(std::shared_ptr<T> service) {
        const std::type_index key(typeid(T));
        if (Services().count(key)) throw std::runtime_error("Service already registered: " + engine::SimpleTypeName<T>());
        Services().emplace(key, std::shared_ptr<void>(std::move(service)));
    }

    /// Registers `service` under its own run-time type; throws "Service already registered: {0}" with the full name.
    template <class T>
    static void AddServiceOfRuntimeType(std::shared_ptr<T> service) {
        const std::type_index key(typeid(*service));
        if (Services().count(key)) throw std::runtime_error("Service already registered: " + FullName(key));
        // The run-time type's own pointer: GetService of that type reads it back as such.
        Services().emplace(key, std::shared_ptr<void>(service, dynamic_cast<void*>(service.get())));
    }

    /// The service registered under exactly `T`; throws std::out_of_range "Service type not found: <T>".
    template <class T>
    static std::shared_ptr<T> GetService() {
        auto found = Services().find(std::type_index(typeid(T)));
        if (found == Services().end()) throw std::out_of_range("Service type not found: " + engine::SimpleTypeName<T>());
        return std::static_pointer_cast<T>(found->second);
    }

    /// The number of services registered (for checking that nothing is left behind).
    static std::size_t ServiceCount() { return Services().size(); }

    template <class T>
    static bool HasService() {
        return Services().count(std::type_index(typeid(T))) > 0;
    }

    /// Start-up hook 1, called by the engine once, before the first scene: loads the
    /// "AppConfig" asset (or a base configuration) and lets it register the services.
    static void ConfigureAfterAssembliesLoaded();
    /// Start-up hook 2, called by the engine once, after the start scene has loaded.
    static void ConfigureAfterSceneLoaded();

    /// Empties the registry and forgets the configuration: a fresh process, for tests.
    static void Reset();

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Services();
    static std::string FullName(const std::type_index& type);
    static std::shared_ptr<AppConfig> config;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
