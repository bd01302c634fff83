#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Component;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace render {

/// Live tuning: an ImGui window that lists the objects of the running scenes (with a filter),
/// shows the authored fields of the chosen object's components (FieldWidgets) and writes each
/// change into the component at once: components read their fields as they run, and the physics
/// compares its bodies' and colliders' fields with those it applied at every step. Save writes
/// the chosen object's edited fields into the scene or template file it was built from
/// (SaveAuthoredFields) and says what it wrote in one line.
class TuningPanel {
public:
    /// Told after each Save: the line shown, and the file written (relative to the assets
    /// folder; empty when nothing was written).
    using Saved = std::function<void(const std::string& line, const std::string& file)>;

    /// `assetsRoot` is the folder the running session reads (saves go there).
    explicit TuningPanel(std::filesystem::path assetsRoot, Saved saved = {});

    bool IsOpen() const { return open; }
    void Toggle() { open = !open; }

    /// Draws the panel while it is open; call between ImGui's NewFrame and Render.
    void Draw(const engine::SceneManager& scenes);

    /// Whether window point `point` is on the panel as last drawn.
    bool Covers(glm::vec2 point) const;

    /// Chooses `object` (null for none); edits not saved are dropped.
    void Select(engine::SceneObject* object);
    /// The chosen object; null when none is or it has been destroyed.
    engine::SceneObject* Selected() const;
    /// Sets the number field `field` of the chosen object's first component of type `type`, as
    /// its widget does; false when there is no such component or field.
    bool SetNumber(const std::string& type, const std::string& field, float value);
    /// Writes the chosen object's edited fields into its file; returns the line it shows.
    std::string Save();

private:
    void ObjectList(const engine::SceneManager& scenes);
    void Inspector(engine::SceneObject& object);
    /// Notes `fields` of the chosen object's component `index` as edited, for Save.
    void Edited(std::size_t index, const std::set<std::string>& fields);

    std::filesystem::path assetsRoot;
    bool open = false;
    // The panel's corners when it was last drawn (none while closed).
    glm::vec2 shownMin{0.f}, shownMax{0.f};
    char filter[64] = {};
    std::weak_ptr<engine::SceneObject> selected;
    // The edited fields by the component's place on the chosen object.
    std::map<std::size_t, std::set<std::string>> edits;
    Saved saved;
    std::string message;
};

}  // namespace render
