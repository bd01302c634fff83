/*
 * Turns JSON files under one root into shared assets and remembers which files each came from.
 * Load answers from `loaded` when it can; otherwise it reads the file, creates the named type,
 * fills it and validates it, calling itself for each asset the fields refer to. During that
 * recursion `loading` catches cycles and `gathering` collects the files read, which end up in
 * `sources` for later requests.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/core/JsonText.h"
#include "engine/platform/BoundedFile.h"

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::Reload(const std::function<void()>& check) {
    auto kept = std::move(loaded);
    auto keptSources = std::move(sources);
    // A moved-from map is valid but its content is unspecified, so both are cleared before `check`
    // fills them.
    loaded.clear();
    sources.clear();
    try {
        check();
    } catch (...) {
        // Both maps go back together, because Load looks up the sources of each asset it finds in
        // `loaded`. Whatever `check` loaded before it threw is dropped.
        loaded = std::move(kept);
        sources = std::move(keptSources);
        throw;
    }
}

std::vector<std::shared_ptr<Asset>> AssetDatabase::LoadFolder(const std::string& folder) {
    std::vector<std::string> paths;
    // With an error code, a missing folder gives an empty iteration instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error))
        // Anything but a folder: a file that cannot be read is told, not passed over.
        if (!entry.is_directory(error) && entry.path().extension() == ".json")
            paths.push_back(folder + "/" + entry.path().filename().string());
    // Directory order is the file system's: sorted, every machine loads alike.
    std::sort(paths.begin(), paths.end());
    std::vector<std::shared_ptr<Asset>> assets;
    for (const auto& path : paths) assets.push_back(Load(path));
    return assets;
}

bool AssetDatabase::Exists(const std::string& path) const {
    // Paths are relative to the root and stay under it; a name the file system refuses (too
    // long, say) names no file either.
    const std::filesystem::path relative(path);
    // The test goes by the parts as written, so "scenes/../build.json" is refused although it
    // would resolve to a place under the root.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; }))
        return false;
    // Whatever stands there counts: one that is no readable file is told when it is read.
    std::error_code error;
    return std::filesystem::exists(root / relative, error);
}

// Each load in progress gets the path, not just the innermost: if A refers to B, B's file lands in
// the sources of both. That happens during a check too, so a later request can still add the files
// to `used`.
void AssetDatabase::NoteUsed(const std::string& path) const {
    for (auto* sources : gathering) sources->insert(path);
    if (checking == 0) used.insert(path);
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const {
    NoteUsed(path);
    std::string text;
    try {
        text = ReadBoundedFile(root / path, MaxFileBytes);
    } catch (const FileReadError& problem) {
        throw LoadError(path, "", std::string("cannot be read (") + problem.what() + ")");
    }
    try {
        return ParseJsonText(text, MaxJsonDepth);
    } catch (const JsonTextError& fault) {
        throw LoadError(path, fault.place, fault.problem);
    }
}

std::runtime_error AssetDatabase::LoadErrorOfType(const std::string& path, const std::string& found,
                                                  const std::string& expected) {
    return LoadError(path, "/type", "is a " + found + ", expected a " + expected);
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path) {
    if (auto found = loaded.find(path); found != loaded.end()) {
        // Noting the sources again also hands them to any outer load, so an asset that refers to
        // an already loaded one still lists its files.
        for (const auto& source : sources[path]) NoteUsed(source);
        return found->second;
    }
    if (!Exists(path)) throw MissingAssetError(path);
    if (loading[path]) throw LoadError(path, "", "the asset refers to itself through its references");
    loading[path] = true;
    std::set<std::string> read;
    gathering.push_back(&read);
    // Undoes the bookkeeping on return and on throw alike. Otherwise a failed load would leave the
    // path marked as loading, and `gathering` pointing at a dead local set.
    struct Done {
        std::map<std::string, bool>& loading;
        std::vector<std::set<std::string>*>& gathering;
        const std::string& path;
        ~Done() {
            loading.erase(path);
            gathering.pop_back();
        }
    } done{loading, gathering, path};

    const nlohmann::json json = ReadJson(path);
    if (!json.is_object()) throw LoadError(path, "/", "expected an object with a \"type\"");
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) throw LoadError(path, "/type", "missing the asset's \"type\"");
    auto asset = AssetRegistry::Create(type->get<std::string>());
    if (!asset) throw LoadError(path, "/type", "unknown asset type \"" + type->get<std::string>() + "\"");
    asset->path = path;

    FieldContext context{path, nullptr, [this](const std::string& other) { return Load(other); }};
    context.findObject = [](const std::string& name, std::string& problem) -> SceneObject* {
        problem = "an asset cannot refer to the scene object \"" + name + "\"";
        return nullptr;
    };
    if (auto* custom = dynamic_cast<ICustomJsonAsset*>(asset.get())) {
        custom->ReadJson(json, context);
    } else {
        JsonFieldReader reader(json, "", context, {"type"});
        reader.Read(*asset);
    }
    try {
        asset->Validate();
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& error) {
        throw LoadError(path, "/", error.what());
    }
    // Stored only once validated, so a failed load is tried afresh from the file next time.
    loaded[path] = asset;
    sources[path] = std::move(read);
    return asset;
}

}  // namespace engine
