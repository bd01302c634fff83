/*
 * Holds the GLSL text of the scene's programs. The mesh and ground-shadow sources are joined at
 * run time from a header, the shared lighting block and a body, while the sky and particle sources
 * are complete strings. Light is added up in linear values and turned into display values by a
 * square root at the end, so a colour must be squared exactly once before it is lit.
 */
#include "render/scene/ShaderSources.h"

namespace render {

namespace {

// Picks a surface's branches at compile time: value 4 gives SURFACE 4, which makes the GROUND
// tests true. The numbers here must equal the values of the Surface enum. The version line has to
// come first in the finished source.
std::string Header(Surface surface) {
    return "#version 330 core\n#define SURFACE " + std::to_string(static_cast<int>(surface)) +
           "\n#define LIT 0\n#define UNLIT 1\n#define RING 2\n#define TINTED 3\n#define GROUND 4\n#define PIT 5\n";
}

// Colours of lights and of the fog come linear (converted once on the CPU).
const char* const Lighting = R"(
uniform vec3 uLightDir;     // the way the sunlight travels
uniform vec3 uLightColor;
uniform vec3 uSkyLight;
uniform vec3 uBounceLight;
uniform vec3 uHorizon;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;     // distances where fog starts and where it is complete

// Gamma 2 stands in for the display curve: close to it, and cheap on a software rasteriser.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float FogAt(vec3 world) { return smoothstep(uFogRange.x, uFogRange.y, length(uCameraPos - world)); }
)";

// The instance matrices take several locations each, iModel 3 to 6 and iNormal 7 to 9, and the
// instance buffer must follow that. In Daylight the key light reaches past the terminator: a face
// at right angles to the sun still gets 0.3 / 1.3, about 0.23, and light ends where the dot
// product is -0.3. A zero normal falls back to straight up rather than dividing by zero. Lit
// surfaces darken below y = 0: at -0.7 they keep 0.55 of their light, from -1.4 down 0.1.
const char* const MeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProjection;
uniform vec3 uColor;
uniform float uDanger;       // tinted: how red
out vec3 vColor;             // the face's colour on the display, fog included
out float vFog;
out vec3 vLocal;
out vec3 vWorld;

// Soft daylight: hemispheric sky and bounce light plus a key light wrapped round the
// terminator, so that shaded sides stay bright and colourful.
vec3 Daylight(vec3 albedo, vec3 n, vec3 toEye, float gloss) {
    vec3 toLight = -normalize(uLightDir);
    vec3 hemi = mix(uBounceLight, uSkyLight, n.y * 0.5 + 0.5);
    float wrapped = clamp((dot(n, toLight) + 0.3) / 1.3, 0.0, 1.0);
    vec3 halfway = normalize(toLight + toEye);
    float specular = gloss * pow(max(dot(n, halfway), 0.0), 40.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.18;
    return albedo * (hemi * 0.55 + uLightColor * wrapped * 0.85) + specular * uLightColor + rim * uSkyLight;
}

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 toEye = normalize(uCameraPos - world.xyz);
    vec3 n = iNormal * aNormal;
    n = dot(n, n) > 1e-12 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    // Open and thin meshes are seen from both sides: light the side that faces the eye.
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 albedo = aColor * uColor;
#if SURFACE == UNLIT || SURFACE == RING || SURFACE == PIT
    vec3 light = ToLinear(albedo);
#else
#if SURFACE == TINTED
    albedo = mix(albedo, vec3(1.0, 0.16, 0.12), clamp(uDanger, 0.0, 1.0) * 0.85);
#endif
    vec3 light = Daylight(ToLinear(albedo), n, toEye, SURFACE == GROUND ? 0.03 : 0.22);
    // What sinks below the ground sinks into the dark of the hole.
    light *= 1.0 - 0.9 * smoothstep(0.0, 1.4, -world.y);
#endif
    vFog = FogAt(world.xyz);
    vColor = ToDisplay(mix(light, uHorizon, vFog));
    vLocal = aPosition;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// On the ring, turn is 0 at +z, 0.25 at +x and 0.75 at -x, so a progress of 0.25 fills the quarter
// from +z to +x. Progress 0 and 1 are set outright because the soft edge would otherwise leave a
// half-filled smear at the seam. The band spans local radii 0.5 to 0.62. In the pit, the square
// root darkens quickly: a depth of 0.4 is already halfway to the bottom colour. Ground stripes
// repeat every 4 units: x = 0 is 7% darker at full strength, x = 2 is unchanged, and x = 1 is
// mid-edge.
const char* const MeshFragmentBody = R"(
in vec3 vColor;
in float vFog;
in vec3 vLocal;
in vec3 vWorld;
uniform vec3 uColor;
uniform float uProgress;     // ring: filled fraction
uniform float uStripes;      // ground: how strong its mown stripes are, 0..1
out vec4 fragColor;

#if SURFACE == RING
vec3 RingColor() {
    // Clockwise seen from above, starting on the far side (+z).
    float turn = fract(atan(vLocal.x, vLocal.z) / 6.2831853);
    // Soften by the pixel's size along the circle (fwidth of the angle jumps at its seam).
    float radius = max(length(vLocal.xz), 1e-3);
    float edge = 1.5 * length(fwidth(vLocal.xz)) / (6.2831853 * radius) + 1e-4;
    float filled = 1.0 - smoothstep(uProgress - edge, uProgress + edge, turn);
    if (uProgress <= 0.0) filled = 0.0;
    if (uProgress >= 1.0) filled = 1.0;
    vec3 empty = vec3(1.0, 0.98, 0.94) * 0.92;
    vec3 c = mix(empty, uColor, filled);
    // A slight rounded bevel across the band.
    float across = clamp((length(vLocal.xz) - 0.5) / 0.12, 0.0, 1.0);
    return c * (0.82 + 0.18 * sin(3.14159265 * across));
}
#endif

#if SURFACE == PIT
vec3 PitColor() {
    // Lighter at the rim so the wall reads, then down to near black.
    float depth = clamp(-vLocal.y / 1.6, 0.0, 1.0);
    vec3 rim = uColor + vec3(0.16, 0.13, 0.24);
    vec3 bottom = uColor * 0.3;
    return mix(rim, bottom, sqrt(depth));
}
#endif

// The ring and the pit are always near the camera, where there is no fog.
void main() {
#if SURFACE == RING
    fragColor = vec4(RingColor(), 1.0);
#elif SURFACE == PIT
    fragColor = vec4(PitColor(), 1.0);
#elif SURFACE == GROUND
    // Mown grass: soft-edged stripes 2 units wide along z, every other one a little darker,
    // fading into the fog with the rest.
    float stripe = clamp((abs(fract(vWorld.x * 0.25) - 0.5) - 0.25) * 12.0 + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor * (1.0 - uStripes * 0.07 * stripe * (1.0 - vFog)), 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Slides each vertex along the light to y = 0. With light (0.3, -0.8, 0.5), a point at height 2
// moves 2.5 times that vector, so 0.75 in x and 1.25 in z. The -0.05 limit keeps the division
// finite under a level sun. The 0.55, 0.85 and 0.3 / 1.3 terms repeat Daylight for an upward
// normal and must change with it. Shadow keeps a quarter of the key light, and the square root
// makes the factor fit display values. In full fog the factor is 1, which changes nothing.
const char* const GroundShadowVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
out vec3 vFactor;
out float vHeight;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 along = normalize(uLightDir);
    // Casters lie above the ground; what has sunk into the hole casts nothing.
    vHeight = world.y;
    vec3 onGround = world.xyz - along * (world.y / min(along.y, -0.05));
    onGround.y = 0.0;
    // Ground facing up, in the shade, against in the sun: its albedo cancels out.
    float wrapped = clamp((-along.y + 0.3) / 1.3, 0.0, 1.0);
    vec3 key = uLightColor * wrapped * 0.85;
    vec3 shaded = uSkyLight * 0.55 + key * 0.25;
    vFactor = mix(sqrt(shaded / (shaded + key * 0.75)), vec3(1.0), FogAt(onGround));
    gl_Position = uViewProjection * vec4(onGround, 1.0);
}
)";

}  // namespace

std::string ShaderSources::MeshVertex(Surface surface) { return Header(surface) + Lighting + MeshVertexBody; }

std::string ShaderSources::MeshFragment(Surface surface) { return Header(surface) + Lighting + MeshFragmentBody; }

// Any surface would do here, as the body tests none; the header is needed for its version line,
// and the lighting block for its uniforms and FogAt.
std::string ShaderSources::GroundShadowVertex() { return Header(Surface::Lit) + Lighting + GroundShadowVertexBody; }

// Height is interpolated, so a caster that crosses the ground is cut pixel by pixel. The small
// margin keeps parts lying at y = 0 from flickering away through rounding.
const char* const ShaderSources::GroundShadowFragment = R"(#version 330 core
in vec3 vFactor;
in float vHeight;
out vec4 fragColor;
void main() {
    if (vHeight < -0.02) discard;
    fragColor = vec4(vFactor, 1.0);
}
)";

// With z equal to w the depth comes out as 1, the same as a cleared depth buffer, so the pass
// needs a less-or-equal depth test. The ray is left unnormalised, as normalising at the corners
// would bend the interpolation.
const char* const ShaderSources::SkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;   // a corner of the part of the screen above the horizon
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 ndc = aNdc;
    // The far point times its w, less the eye times that w: along the view ray, and
    // linear across the screen, so it interpolates exactly.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uCameraPos * far.w;
    // On the far plane: with the depth test it fills only what no mesh covered.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The inner square root makes the blue rise quickly above the horizon: a ray whose y is 0.25 is
// already halfway to the zenith colour. Rays below the horizon clamp to the plain horizon colour.
// The outer root is the same display conversion as ToDisplay.
const char* const ShaderSources::SkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;        // linear
uniform vec3 uHorizon;       // linear
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vRay).y, 0.0, 1.0);
    fragColor = vec4(sqrt(mix(uHorizon, uZenith, sqrt(up))), 1.0);
}
)";

// The corner is added after the view transform, which keeps the quad parallel to the screen
// whichever way the camera turns. Doubling the corner gives -1..1, so the fragment shader's unit
// circle just touches the quad's edges.
const char* const ShaderSources::ParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;  // -0.5 .. 0.5
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 view = uView * vec4(aCenter, 1.0);
    view.xy += aCorner * aSize;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// The quad's corners have r2 = 2 and are discarded. Opacity falls from full at the centre to about
// 0.35 at r2 = 0.5, and the centre is mixed 45% towards white. Colours are display values already,
// so there is no conversion.
const char* const ShaderSources::ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float body = pow(1.0 - r2, 1.5);
    vec3 c = mix(vColor.rgb, vec3(1.0), 0.45 * pow(1.0 - r2, 3.0));
    fragColor = vec4(c, vColor.a * body);
}
)";

}  // namespace render
