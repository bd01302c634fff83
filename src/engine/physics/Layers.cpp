/*
 * Maps layer numbers to names and back through one table, built on first use, in which unnamed
 * layers hold empty strings.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {

const std::array<std::string, Layers::Count>& Names() {
    static const std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> table;
        table[Layers::Default] = "Default";
        table[Layers::Attractable] = "Attractable";
        return table;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot, layer 1.
    if (name.empty()) return -1;
    for (int layer = 0; layer < Count; ++layer)
        if (Names()[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer < 0 || layer >= Count ? none : Names()[static_cast<std::size_t>(layer)];
}

}  // namespace engine
