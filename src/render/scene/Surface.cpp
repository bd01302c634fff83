/*
 * Turns a material's shader name into its Surface by exact, case-sensitive comparison, so "Ring"
 * or an empty name draws lit.
 */
#include "render/scene/Surface.h"

namespace render {

Surface SurfaceOf(const std::string& shaderName) {
    if (shaderName == "unlit") return Surface::Unlit;
    if (shaderName == "ring") return Surface::Ring;
    if (shaderName == "tinted") return Surface::Tinted;
    if (shaderName == "ground") return Surface::Ground;
    if (shaderName == "pit") return Surface::Pit;
    return Surface::Lit;
}

}  // namespace render
