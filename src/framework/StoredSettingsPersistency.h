#pragma once

#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "framework/IPersistency.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// IPersistency over the platform's key-value stored settings: every call passes its
/// arguments unchanged to the store (no prefix, no encoding, no caching).
class StoredSettingsPersistency : public IPersistency {
public:
    /// Over the application's own store (opened on first use).
    StoredSettingsPersistency() = default;
    /// Over `store` (tests).
    explicit StoredSettingsPersistency(std::shared_ptr<engine::KeyValueStore> store) : store(std::move(store)) {}

    void SetInt(const std::string& key, int value) override { Store().SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { Store().SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Store().SetString(key, value); }
    virtual void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    virtual void DeleteAll() { Store().DeleteAll(); }
    virtual int GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
    virtual float GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) {
        return Store().GetString(key, defaultValue);
    }
    virtual bool HasKey(const std::string& key) { return Store().HasKey(key); }
    /// Writes pending changes to the device.
    virtual void Save() { Store().Save(); }

private:
    engine::KeyValueStore& Store();
    std::shared_ptr<engine::KeyValueStore> store;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
