/*
 * Converts a Progress to and from its stored, JSON and textual forms. Two tables pair each
 * number's key with a member pointer and its bounds, and the methods loop over them; the two
 * lists, hints and stars, have no table row and are handled separately after the loops. Read and
 * SetField check values before assigning them, while Write, Json and Fields pass on what the
 * struct holds. Both ways in share the list parsers and the table bounds, so a rule changed there
 * applies to the store and to text input alike.
 */
#include "session/Progress.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/Numbers.h"
#include "framework/StoredSettingsPersistency.h"

namespace session {

using TavixToolbox::Runtime::TavixToolboxAssembly::IPersistency;
using TavixToolbox::Runtime::TavixToolboxAssembly::StoredSettingsPersistency;

namespace {

// The store answers the default for a key that is missing or holds another kind;
// asking with two different defaults tells a stored value from neither.
std::optional<int> StoredInt(StoredSettingsPersistency& store, const std::string& key) {
    // A stored 7 comes back as 7 from both calls and is accepted. A missing key gives 0 and then
    // 1, which differ, so the result is empty. A stored 0 or 1 still passes, since both calls then
    // return it.
    const int a = store.GetInt(key, 0);
    return a == store.GetInt(key, 1) ? std::optional<int>(a) : std::nullopt;
}

std::optional<float> StoredFloat(StoredSettingsPersistency& store, const std::string& key) {
    // NaN never equals itself, so a stored NaN also ends up as no value here.
    const float a = store.GetFloat(key, 0.f);
    return a == store.GetFloat(key, 1.f) ? std::optional<float>(a) : std::nullopt;
}

std::optional<std::string> StoredString(StoredSettingsPersistency& store, const std::string& key) {
    std::string a = store.GetString(key, "");
    return a == store.GetString(key, "?") ? std::optional<std::string>(std::move(a)) : std::nullopt;
}

// The comma is refused because it separates names in the stored text: a name containing one would
// come back as two.
bool IsHintName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters for bytes above 127: std::isalnum is undefined for a negative char.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// One bad name refuses the whole list, so no partly read list reaches the caller. In "a,,b" the
// middle piece is empty, which IsHintName rejects. Empty text runs no iteration and gives an empty
// list.
std::optional<std::vector<std::string>> HintList(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, ',');) {
        if (!IsHintName(name)) return std::nullopt;
        names.push_back(name);
    }
    return names;
}

// The comma is left out while the text is still empty, so there is none at the front and none at
// the end, as the parsers expect.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

// Stars as digits, one a level: "3,2,0,1".
std::optional<std::vector<int>> StarList(const std::string& text) {
    std::vector<int> stars;
    // Empty text is a valid empty list. Returning here also keeps text.back() below from running
    // on an empty string, which is undefined.
    if (text.empty()) return stars;
    std::istringstream in(text);
    for (std::string star; std::getline(in, star, ',');) {
        // Exactly one character is allowed, so "10", " 2" and the empty piece in "3,,1" are all
        // refused.
        if (star.size() != 1 || star[0] < '0' || star[0] > '3') return std::nullopt;
        stars.push_back(star[0] - '0');
    }
    // std::getline yields no empty piece after a final comma, so "3,2," would otherwise pass as
    // two levels.
    if (text.back() == ',') return std::nullopt;
    return stars;
}

std::string Joined(const std::vector<int>& stars) {
    std::string text;
    for (int star : stars) text += (text.empty() ? "" : ",") + std::to_string(star);
    return text;
}

// The text must be a number from end to end. For an int, "12x" stops at the x and is refused, as
// are a leading space, a plus sign and a value too large for the type.
template <class T>
std::optional<T> Parsed(const std::string& text) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!engine::ParseNumber(text, value)) return std::nullopt;
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    }
    return value;
}

std::string Text(float value) {
    return engine::ShortestText(value);
}

// The finite test turns away NaN and infinity. The lower bound is 0 for every float field, which
// is why FloatField has no minimum.
bool InRange(float value, float max) { return std::isfinite(value) && value >= 0.f && value <= max; }

// One field of the progress: its key and the range of its good values.
struct IntField {
    // The key serves as store key, JSON name and the name SetField accepts, so renaming it makes
    // values kept under the old name unreachable.
    const char* key;
    int Progress::*member;
    int min;
    int max;
};
struct FloatField {
    const char* key;
    float Progress::*member;
    float max;
};

constexpr int anyInt = std::numeric_limits<int>::max();
// The level index's upper bound is the level count, given when reading. Money saturates where
// it is added; the levels played are counted on by one a level, so they stay far from the limit.
const IntField intFields[] = {{"Money", &Progress::money, 0, anyInt},
                              {"LevelIndex", &Progress::levelIndex, 1, anyInt},
                              {"LevelsPlayed", &Progress::levelsPlayed, 0, Progress::MaxLevelsPlayed},
                              {"Muted", &Progress::muted, 0, 1}};
const FloatField floatFields[] = {{"HoleSpeedLevel", &Progress::holeSpeedLevel, 1e6f},
                                  {"HoleSizeLevel", &Progress::holeSizeLevel, 1e6f},
                                  {"CollectPhaseTimeLevel", &Progress::collectPhaseTimeLevel, 1e6f},
                                  {"Volume", &Progress::volume, 1.f}};
// A further list field has to be added by hand to Read, Write, Clear, Json, Fields and SetField; a
// number only needs a row in its table.
constexpr const char* hintsKey = "HintsSeen";
constexpr const char* starsKey = "Stars";

}  // namespace

// Starts from the defaults and overwrites only what passes its check, so one bad value costs that
// field alone.
Progress Progress::Read(StoredSettingsPersistency& store, int levels, const std::function<void(const std::string&)>& problem) {
    Progress progress;
    auto drop = [&](const std::string& key, const std::string& why) {
        problem("saved progress: " + key + " " + why + "; it is dropped");
    };
    for (const auto& field : intFields) {
        // Checked first so that a missing key is silent; after this, an empty StoredInt means a
        // value of another kind and is reported.
        if (!store.HasKey(field.key)) continue;
        // With 10 levels a stored index of 11 is dropped and the index stays at 1, for instance
        // when the game has fewer levels than before.
        const int max = field.member == &Progress::levelIndex ? levels : field.max;
        const auto value = StoredInt(store, field.key);
        if (!value) drop(field.key, "is not a whole number");
        else if (*value < field.min || *value > max)
            drop(field.key, std::to_string(*value) + " lies outside " + std::to_string(field.min) + " … " + std::to_string(max));
        else progress.*field.member = *value;
    }
    for (const auto& field : floatFields) {
        if (!store.HasKey(field.key)) continue;
        const auto value = StoredFloat(store, field.key);
        if (!value || !InRange(*value, field.max)) drop(field.key, "is not a number from 0 to " + Text(field.max));
        else progress.*field.member = *value;
    }
    if (store.HasKey(hintsKey)) {
        const auto text = StoredString(store, hintsKey);
        const auto names = text ? HintList(*text) : std::nullopt;
        if (!names) drop(hintsKey, "is not a list of hint names");
        else progress.hintsSeen = *names;
    }
    if (store.HasKey(starsKey)) {
        const auto text = StoredString(store, starsKey);
        const auto stars = text ? StarList(*text) : std::nullopt;
        if (!stars) drop(starsKey, "is not a list of stars from 0 to 3");
        else progress.stars = *stars;
    }
    return progress;
}

void Progress::Write(IPersistency& store) const {
    for (const auto& field : intFields) store.SetInt(field.key, this->*field.member);
    for (const auto& field : floatFields) store.SetFloat(field.key, this->*field.member);
    store.SetString(hintsKey, Joined(hintsSeen));
    store.SetString(starsKey, Joined(stars));
}

// Deletes key by key, so other entries in the same store stay.
void Progress::Clear(StoredSettingsPersistency& store) {
    for (const auto& field : intFields) store.DeleteKey(field.key);
    for (const auto& field : floatFields) store.DeleteKey(field.key);
    store.DeleteKey(hintsKey);
    store.DeleteKey(starsKey);
}

// Unlike Write and Fields, this gives the two lists as JSON arrays, not comma-separated text.
nlohmann::json Progress::Json() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& field : intFields) json[field.key] = this->*field.member;
    for (const auto& field : floatFields) json[field.key] = this->*field.member;
    json[hintsKey] = hintsSeen;
    json[starsKey] = stars;
    return json;
}

// The order is that of the tables, then hints, then stars. Lists are joined by commas, the form
// SetField parses.
std::vector<std::pair<std::string, std::string>> Progress::Fields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& field : intFields) fields.emplace_back(field.key, std::to_string(this->*field.member));
    for (const auto& field : floatFields) fields.emplace_back(field.key, Text(this->*field.member));
    fields.emplace_back(hintsKey, Joined(hintsSeen));
    fields.emplace_back(starsKey, Joined(stars));
    return fields;
}

// Each branch assigns only after its check has passed, so a returned message means the progress is
// unchanged.
std::string Progress::SetField(const std::string& name, const std::string& value, int levels) {
    for (const auto& field : intFields)
        if (name == field.key) {
            const int max = field.member == &Progress::levelIndex ? levels : field.max;
            const auto number = Parsed<int>(value);
            if (!number || *number < field.min || *number > max)
                return name + " is a whole number from " + std::to_string(field.min) + " to " + std::to_string(max);
            this->*field.member = *number;
            return "";
        }
    for (const auto& field : floatFields)
        if (name == field.key) {
            const auto number = Parsed<float>(value);
            if (!number || !InRange(*number, field.max)) return name + " is a number from 0 to " + Text(field.max);
            this->*field.member = *number;
            return "";
        }
    if (name == starsKey) {
        const auto list = StarList(value);
        if (!list) return name + " is a list of stars from 0 to 3 separated by commas";
        stars = *list;
        return "";
    }
    if (name == hintsKey) {
        const auto names = HintList(value);
        if (!names) return name + " is a list of hint names (letters, digits, '_', '-') separated by commas";
        hintsSeen = *names;
        return "";
    }
    // The known names are taken from Fields(), so the message follows the tables without a list of
    // its own.
    std::string known;
    for (const auto& [key, text] : Fields()) known += (known.empty() ? "" : ", ") + key;
    return "no progress field " + name + " (" + known + ")";
}

}  // namespace session
