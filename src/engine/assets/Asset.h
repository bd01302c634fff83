#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// An authored data object loaded from a file under the assets folder (a
/// configuration asset, a mesh, a material, a template). One instance per path:
/// every reference to the same file is the same object.
class Asset : public Reflectable, public std::enable_shared_from_this<Asset> {
public:
    ~Asset() override = default;
    /// Path under the assets folder, as referenced ("upgrades/HoleSpeed.json").
    const std::string& Path() const { return path; }
    /// The registered type name ("UpgradeSetup").
    virtual const std::string& TypeName() const = 0;
    /// Called once every field has been read; throws std::runtime_error on values that do not fit together.
    virtual void Validate() {}

private:
    friend class AssetDatabase;
    std::string path;
};

struct FieldContext;

/// An asset whose file is not a plain list of fields (a template's object tree).
class ICustomJsonAsset {
public:
    virtual ~ICustomJsonAsset() = default;
    /// Reads the whole parsed file; throws LoadError.
    virtual void ReadJson(const nlohmann::json& file, const FieldContext& context) = 0;
};

/// A reference to an asset of type `T`, authored as its path.
template <class T>
class AssetRef : public AssetRefBase {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset(std::move(asset)) {}  // NOLINT

    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset; }

    bool Assign(std::shared_ptr<Asset> value) override {
        auto typed = std::dynamic_pointer_cast<T>(value);
        if (value && !typed) return false;
        asset = std::move(typed);
        return true;
    }
    std::string ExpectedType() const override { return SimpleTypeName<T>(); }

private:
    std::shared_ptr<T> asset;
};

/// References to assets of type `T`, authored as an array of paths.
template <class T>
using AssetRefList = ElementList<AssetRefListBase, AssetRef<T>>;

/// Asset types by their authored name (the "type" of an asset file).
using AssetRegistry = TypeRegistry<std::shared_ptr<Asset>>;

}  // namespace engine

/// Inside an asset class: names the type.
#define HOLE_ASSET(Type) HOLE_TYPE_NAME(Type)

/// In the asset's .cpp: makes the type loadable by name.
#define HOLE_REGISTER_ASSET(Type) HOLE_REGISTER_TYPE(::engine::AssetRegistry, Type, std::make_shared)
