#pragma once

#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

/// An authored curve: keyframes (time, value), each with optional in and out
/// tangents (slopes). Between two keys the value follows a cubic Hermite segment
/// with the keys' tangents; a key authored without tangents takes the slope of the
/// straight line to its neighbours, so a curve of plain keys is piecewise linear.
/// Before the first key and after the last the curve holds the end values.
/// Authored as { "keys": [[t, v], [t, v, inTangent, outTangent], ...] }.
class AnimationCurve : public Reflectable {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {}
    /// The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear01();

    /// The curve's value at `time`, finite for every `time` (NaN reads as the first key's);
    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }

    void Reflect(FieldVisitor& fields) override;

private:
    std::vector<Key> keys;
};

}  // namespace engine
