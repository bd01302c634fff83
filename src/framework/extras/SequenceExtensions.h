#pragma once

#include <cassert>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Random picks and shuffles on the engine's seeded generator.
struct SequenceExtensions {
    /// An element of a non-empty sequence: one draw of an index in [0, count).
    template <class T>
    static const T& GetRandom(std::span<const T> sequence) {
        assert(!sequence.empty() && "GetRandom needs an element");
        return sequence[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sequence.size())))];
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& sequence) { return GetRandom(std::span<const T>(sequence)); }

    /// Shuffles in place: for each position i in turn, draws j in [i, n) and swaps i and j.
    template <class T>
    static std::span<T> Shuffle(std::span<T> items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) std::swap(items[i], items[engine::Random::Range(i, n)]);
        return items;
    }
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        Shuffle(std::span<T>(list));
        return list;
    }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
