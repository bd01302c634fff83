#include "render/scene/ShaderSources.h"

namespace render {

const char* const ShaderSources::LightingPrelude = R"(#version 330 core
// Colours of lights and of the fog come linear (converted once on the CPU).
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

// Soft daylight: hemispheric sky and bounce light plus a key light wrapped round the
// terminator, so that shaded sides stay bright and colourful.
vec3 Daylight(vec3 albedo, vec3 n, vec3 toEye, float shadow, float gloss) {
    vec3 toLight = -normalize(uLightDir);
    vec3 hemi = mix(uBounceLight, uSkyLight, n.y * 0.5 + 0.5);
    float wrapped = clamp((dot(n, toLight) + 0.3) / 1.3, 0.0, 1.0);
    vec3 key = uLightColor * wrapped * mix(0.25, 1.0, shadow);
    vec3 halfway = normalize(toLight + toEye);
    float specular = gloss * pow(max(dot(n, halfway), 0.0), 40.0) * shadow;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.18;
    return albedo * (hemi * 0.55 + key * 0.85) + specular * uLightColor + rim * uSkyLight;
}

vec3 Fogged(vec3 linearColor, float distance) {
    float f = smoothstep(uFogRange.x, uFogRange.y, distance);
    return mix(linearColor, uHorizon, f);
}

// 1 on the lighter squares of a soft checker of `tile` world units, 0 on the darker, blended at the edges.
float Checker(vec2 xz, float tile) {
    float s = sin(3.14159265 * xz.x / tile) * sin(3.14159265 * xz.y / tile);
    float w = fwidth(s) * 1.5 + 1e-4;
    return smoothstep(-w, w, s);
}
)";

const char* const ShaderSources::MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vLocal = aPosition;
    gl_Position = uViewProjection * world;
}
)";

const char* const ShaderSources::MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vLocal;
uniform int uSurface;        // render::Surface
uniform vec3 uColor;
uniform float uProgress;     // ring: filled fraction
uniform float uDanger;       // tinted: how red
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world -> shadow map texture coordinates and depth
uniform float uShadowTexel;  // world units per shadow map texel
out vec4 fragColor;

const int Lit = 0, Unlit = 1, Ring = 2, Tinted = 3, Ground = 4, Pit = 5;

float Shadow(vec3 world, vec3 n) {
    // Offset along the normal against acne on surfaces that face the light at a slant.
    vec4 s = uShadowMatrix * vec4(world + n * uShadowTexel * 1.5, 1.0);
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Two filtered taps (each a 2 × 2 comparison) soften the edge.
    vec2 o = vec2(0.75, -0.35) / vec2(textureSize(uShadowMap, 0));
    float ref = s.z - 0.0005;
    return 0.5 * (texture(uShadowMap, vec3(s.xy + o, ref)) + texture(uShadowMap, vec3(s.xy - o, ref)));
}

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

vec3 PitColor() {
    // Lighter at the rim so the wall reads, then down to near black.
    float depth = clamp(-vLocal.y / 1.6, 0.0, 1.0);
    vec3 rim = uColor + vec3(0.16, 0.13, 0.24);
    vec3 bottom = uColor * 0.3;
    return mix(rim, bottom, sqrt(depth));
}

void main() {
    vec3 toEye = normalize(uCameraPos - vWorld);
    // Open and thin meshes are seen from both sides: light the side that faces the eye.
    vec3 n = length(vNormal) > 1e-6 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    if (dot(n, toEye) < 0.0) n = -n;
    float distance = length(uCameraPos - vWorld);
    vec3 linear;
    if (uSurface == Ring) {
        linear = ToLinear(RingColor());
    } else if (uSurface == Pit) {
        linear = ToLinear(PitColor());
    } else if (uSurface == Unlit) {
        linear = ToLinear(vColor * uColor);
    } else {
        vec3 albedo = vColor * uColor;
        float gloss = 0.22;
        if (uSurface == Tinted) albedo = mix(albedo, vec3(1.0, 0.16, 0.12), clamp(uDanger, 0.0, 1.0) * 0.85);
        if (uSurface == Ground) {
            albedo *= mix(0.93, 1.05, Checker(vWorld.xz, 2.0));
            gloss = 0.03;
        }
        linear = Daylight(ToLinear(albedo), n, toEye, Shadow(vWorld, n), gloss);
        // What sinks below the ground sinks into the dark of the hole.
        linear *= 1.0 - 0.9 * smoothstep(0.0, 1.4, -vWorld.y);
    }
    fragColor = vec4(ToDisplay(Fogged(linear, distance)), 1.0);
}
)";

const char* const ShaderSources::ScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    // On the far plane: with the depth test it fills only what no mesh covered.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const ShaderSources::BackdropFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;        // linear
uniform vec3 uMeadow;        // display
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 linear;
    if (ray.y < -1e-4 && uCameraPos.y > 0.0) {
        // The meadow: the ground plane beyond the level, in larger squares.
        float t = -uCameraPos.y / ray.y;
        vec3 hit = uCameraPos + ray * t;
        vec3 albedo = uMeadow * mix(0.94, 1.04, Checker(hit.xz, 4.0));
        linear = Fogged(Daylight(ToLinear(albedo), vec3(0.0, 1.0, 0.0), -ray, 1.0, 0.0), t);
    } else {
        float up = clamp(ray.y, 0.0, 1.0);
        linear = mix(uHorizon, uZenith, pow(up, 0.6));
    }
    fragColor = vec4(ToDisplay(linear), 1.0);
}
)";

const char* const ShaderSources::ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const ShaderSources::ShadowFragment = R"(#version 330 core
void main() {}
)";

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
