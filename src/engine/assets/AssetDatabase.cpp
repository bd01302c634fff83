/*
 * Turns JSON files under one root folder into typed, validated assets and caches them by path.
 * Load parses the file, creates the object named by its "type", fills it through a field reader or
 * the asset's own ReadJson, validates it and then caches it. References inside a file call Load
 * again through the context, so one load can recurse through a whole chain of files. The loading
 * map marks the paths in progress and stops that recursion at a cycle.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <sstream>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"

namespace engine {

namespace {

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as the library does, but keeps where a fault is: a number past the
// range of a double is reported by the library without its place.
struct PlacedErrors : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    // With false the base class does not throw; the fault is kept in the members below and
    // ReadJson raises it.
    explicit PlacedErrors(nlohmann::json& result) : json_sax_dom_parser(result, false) {}

    // Hides the base's handler without being virtual, which works because sax_parse is a template
    // on the handler's type. Positions count from 1: a 5-character number whose last character is
    // at position 11 is placed at 11 - 5 + 1 = 7.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        failed = true;
        // A number out of range is placed at its start, the library's position is past its end.
        byte = error.id == 406 && position >= token.size() ? position - token.size() + 1 : position;
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." → the part after the place.
        std::string what = error.what();
        if (error.id == 406) {
            what = "number out of range: " + token;
        } else if (const auto at = what.find("parse error"); at != std::string::npos) {
            const auto colon = what.find(": ", at);
            if (colon != std::string::npos) what = what.substr(colon + 2);
        } else if (const auto bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        problem = what;
        return false;
    }

    bool failed = false;
    std::size_t byte = 0;
    std::string problem;
};

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root(std::move(root)) {}

AssetDatabase::~AssetDatabase() = default;

// A fault in one file throws out of the whole call, though assets loaded before it stay in the
// cache.
std::vector<std::shared_ptr<Asset>> AssetDatabase::LoadFolder(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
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
    // The ".." test goes by path component, so a file name that merely contains two dots still
    // passes.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; }))
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(root / relative, error);
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const {
    std::ifstream in(root / path, std::ios::binary);
    if (!in) throw LoadError(path, "", "file not found in " + root.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    nlohmann::json json;
    PlacedErrors sax(json);
    nlohmann::json::sax_parse(text, &sax);
    // The stored position counts from 1 and LineAndColumn wants an offset, hence the minus one;
    // zero is kept as it is because the unsigned subtraction would wrap.
    if (sax.failed) throw LoadError(path, LineAndColumn(text, sax.byte == 0 ? 0 : sax.byte - 1), sax.problem);
    return json;
}

std::runtime_error AssetDatabase::LoadErrorOfType(const std::string& path, const std::string& found,
                                                  const std::string& expected) {
    return LoadError(path, "/type", "is a " + found + ", expected a " + expected);
}

// The cache is keyed by the path's exact text, so two spellings of one file would give two
// objects.
std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path) {
    if (auto found = loaded.find(path); found != loaded.end()) return found->second;
    if (!Exists(path)) throw MissingAssetError(path);
    // If A refers to B and B back to A, the second Load of A finds no cached asset but finds this
    // mark, and throws instead of recursing without end.
    if (loading[path]) throw LoadError(path, "", "the asset refers to itself through its references");
    loading[path] = true;
    // Clears the mark on every way out, exceptions included; otherwise a failed load would be
    // reported as a cycle on the next try.
    struct Done {
        std::map<std::string, bool>& loading;
        const std::string& path;
        ~Done() { loading.erase(path); }
    } done{loading, path};

    const nlohmann::json json = ReadJson(path);
    if (!json.is_object()) throw LoadError(path, "/", "expected an object with a \"type\"");
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) throw LoadError(path, "/type", "missing the asset's \"type\"");
    auto asset = AssetRegistry::Create(type->get<std::string>());
    if (!asset) throw LoadError(path, "/type", "unknown asset type \"" + type->get<std::string>() + "\"");
    // Set before the fields are read, so ReadJson and Validate can already use the path.
    asset->path = path;

    FieldContext context{path, nullptr, [this](const std::string& other) { return Load(other); }};
    context.findObject = [](const std::string& name, std::string& problem) -> SceneObject* {
        problem = "an asset cannot refer to the scene object \"" + name + "\"";
        return nullptr;
    };
    if (auto* custom = dynamic_cast<ICustomJsonAsset*>(asset.get())) {
        custom->ReadJson(json, context);
    } else {
        // "type" was consumed above and is no field of the asset, so without this exception the
        // reader would reject it as unknown.
        JsonFieldReader reader(json, "", context, {"type"});
        reader.Read(*asset);
    }
    try {
        // Runs after the fields are filled. A LoadError keeps the place it names; other exceptions
        // know no file, so they are reported at the root of this one.
        asset->Validate();
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& error) {
        throw LoadError(path, "/", error.what());
    }
    // Cached last, so an asset that failed to read or validate is not handed out later.
    loaded[path] = asset;
    return asset;
}

}  // namespace engine
