#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/CurrentInstance.h"

namespace engine {

/// The authored files under one assets folder. Assets are loaded on first use and
/// kept: one instance per path. Every fault is a LoadError naming the file and the place.
class AssetDatabase : public CurrentInstance<AssetDatabase> {
public:
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();

    const std::filesystem::path& Root() const { return root; }

    /// The asset at `path` (relative to the root), loaded now if not yet.
    std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto asset = Load(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) throw LoadErrorOfType(path, asset->TypeName(), T::StaticTypeName());
        return typed;
    }
    /// Forgets every loaded asset and runs `check`, which loads what it needs afresh from the
    /// files as they are now. When `check` throws, the assets loaded before are kept and the
    /// error goes on; objects built earlier keep the assets they hold either way.
    void Reload(const std::function<void()>& check);
    /// Every asset file directly in `folder` (relative to the root), by file name; none when
    /// the folder does not exist.
    std::vector<std::shared_ptr<Asset>> LoadFolder(const std::string& folder);
    /// Whether anything stands at `path` (a file, or a folder or device in its place): relative to
    /// the root and under it (no "..", not absolute).
    bool Exists(const std::string& path) const;

    /// The most an authored file may hold, and how deep its arrays and objects may nest.
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
    static constexpr int MaxJsonDepth = 128;

    /// Parses the JSON file at `path`; a syntax error names its line and column, a file that is
    /// there but cannot be read (a folder, a device, too large, no permission) says why.
    nlohmann::json ReadJson(const std::string& path) const;

    /// The files the run has used so far, relative to the root: every file read and, for an
    /// asset asked for again, the files it was loaded from (itself and what it refers to).
    /// Reads made only to check files (CheckingOnly) are left out.
    const std::set<std::string>& FilesUsed() const { return used; }

    /// While one is held, files read are checked, not used: they stay out of FilesUsed
    /// until the run asks for them.
    class CheckingOnly {
    public:
        explicit CheckingOnly(const AssetDatabase& assets) : assets(assets) { ++assets.checking; }
        ~CheckingOnly() { --assets.checking; }
        CheckingOnly(const CheckingOnly&) = delete;
        CheckingOnly& operator=(const CheckingOnly&) = delete;

    private:
        const AssetDatabase& assets;
    };

private:
    void NoteUsed(const std::string& path) const;
    static std::runtime_error LoadErrorOfType(const std::string& path, const std::string& found, const std::string& expected);

    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<Asset>> loaded;
    std::map<std::string, bool> loading;
    // The files each loaded asset was read from, so that asking for it again notes them all.
    std::map<std::string, std::set<std::string>> sources;
    // The sources of the assets being loaded now, innermost last.
    mutable std::vector<std::set<std::string>*> gathering;
    mutable std::set<std::string> used;
    mutable int checking = 0;
};

}  // namespace engine
