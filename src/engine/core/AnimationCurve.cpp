/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending their values and
 * tangents, and rebuilds the key list from authored arrays. Reflect fills in missing tangents from
 * neighbouring keys and rejects unordered times, which matters because Evaluate finds its segment
 * by binary search and relies on ascending keys.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

AnimationCurve AnimationCurve::Linear01() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // NaN compares false with every key; it reads as the start, not past the end.
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks above leave a time strictly between the first and last key, so `next` is
    // neither begin() nor end(). Where keys share a time, `a` is the last of them, which makes the
    // curve step there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // In double: a span times a tangent may pass the float range between keys that are within it.
    const double span = double(b.time) - double(a.time);
    if (span <= 0) return b.value;
    const double s = (double(time) - double(a.time)) / span;
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    const double value = h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    constexpr double limit = std::numeric_limits<float>::max();
    // Steep tangents can carry the value past the float range, and narrowing such a double is
    // undefined.
    return static_cast<float>(std::clamp(value, -limit, limit));
}

void AnimationCurve::Reflect(FieldVisitor& fields) {
    std::vector<std::vector<float>> authored;
    for (auto& k : keys) authored.push_back({k.time, k.value, k.inTangent, k.outTangent});
    fields("keys", authored);
    std::vector<Key> read;
    std::vector<bool> hasTangents;
    for (std::size_t i = 0; i < authored.size(); ++i) {
        const auto& k = authored[i];
        if (k.size() != 2 && k.size() != 4)
            throw std::invalid_argument("keys/" + std::to_string(i) + ": a key is [time, value] or [time, value, inTangent, outTangent]");
        read.push_back({k[0], k[1], k.size() == 4 ? k[2] : 0.f, k.size() == 4 ? k[3] : 0.f});
        hasTangents.push_back(k.size() == 4);
        if (i > 0 && read[i].time < read[i - 1].time)
            throw std::invalid_argument("keys/" + std::to_string(i) + ": keys must be in ascending order of time");
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (hasTangents[i]) continue;
        auto slope = [&](std::size_t from, std::size_t to) {
            const float dt = read[to].time - read[from].time;
            return dt > 0 ? (read[to].value - read[from].value) / dt : 0.f;
        };
        // Plain keys (0, 0), (1, 2), (3, 2) give the middle key an in slope of 2 and an out slope
        // of 0. An end key uses its one neighbour for both sides.
        read[i].inTangent = i > 0 ? slope(i - 1, i) : (i + 1 < read.size() ? slope(i, i + 1) : 0.f);
        read[i].outTangent = i + 1 < read.size() ? slope(i, i + 1) : read[i].inTangent;
    }
    // Values near the float limits could still give infinite slopes, or infinite or NaN segments.
    for (std::size_t i = 0; i < read.size(); ++i)
        if (!std::isfinite(read[i].inTangent) || !std::isfinite(read[i].outTangent) ||
            (i > 0 && !std::isfinite(read[i].time - read[i - 1].time)))
            throw std::invalid_argument("keys/" + std::to_string(i) + ": the slopes around this key are out of range");
    // Replaced only after every check, so a throw keeps the old keys.
    keys = std::move(read);
}

}  // namespace engine
