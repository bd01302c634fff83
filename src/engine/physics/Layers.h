#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The named object layers (0..31). An object's layer is a plain int on SceneObject;
/// physics queries filter on masks of `1 << layer`.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int Attractable = 8;
    /// Every layer.
    static constexpr int AllMask = ~0;

    /// The layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for unnamed or out-of-range layers.
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return (0 | ... | Bit(NameToLayer(names)));
    }

private:
    static int Bit(int layer) { return layer < 0 ? 0 : 1 << layer; }
};

}  // namespace engine
