#pragma once

#include <string>

namespace render {

/// How the scene shader draws a material, chosen by the material's shader name:
///   "lit"    vertex colours × colour, key light, sky ambient, casting shadows on the ground (the default);
///   "unlit"  vertex colours × colour, no light;
///   "ring"   the ring around the hole (an annulus from radius 0.5 to 0.62 in its object's
///            x–z plane), filled clockwise from its far side (+z) by "_Progress" 0..1;
///   "tinted" lit, tinted toward red by "_Danger_Progress" 0..1;
///   "ground" lit, with soft mown stripes along z as strong as "_Stripes" 0..1; the sun's
///            shadows fall on it, and it casts none;
///   "pit"    the inside of the hole, darkening with depth below its rim.
enum class Surface { Lit = 0, Unlit = 1, Ring = 2, Tinted = 3, Ground = 4, Pit = 5 };

/// The surface for a material's shader name; names not listed above draw lit.
Surface SurfaceOf(const std::string& shaderName);

}  // namespace render
