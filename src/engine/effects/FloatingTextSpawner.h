#pragma once

#include <cstddef>

#include <glm/glm.hpp>

namespace engine {

class FloatingText;
class Template;

/// Shows floating texts from templates whose root object has a FloatingText. A text with a
/// `stackSpacing` is placed by the young texts of its template in the active scene, which the
/// spawner keeps a list of: a show costs the same however many other objects the scene holds.
class FloatingTextSpawner {
public:
    /// Instantiates `templateAsset` in the active scene with its root at world
    /// `worldPosition` (no rotation, no parent) and returns the root's FloatingText,
    /// which shows its authored text; null (and an error on the log) when the root has none.
    static FloatingText* ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition);
    /// The same, showing `number` through the text's format ("+{0}" shows "+5").
    static FloatingText* ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition, int number);
    /// Texts looked at by the placing of every show so far (what shows cost, for measuring).
    static std::size_t StackingVisits();
};

}  // namespace engine
