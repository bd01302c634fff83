#pragma once

// The OpenGL 3.3 core API, called directly: the system's libGL exports every core entry point.
// In a browser the same calls are WebGL 2 (OpenGL ES 3.0), which has all that the drawing uses.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace render {

/// The shaders are written as GLSL 3.30 core; this is the line that leads them on this
/// platform (GLSL ES 3.00 with its precisions in a browser).
#ifdef __EMSCRIPTEN__
inline constexpr const char* GlslVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* GlslVersion = "#version 330 core\n";
#endif

}  // namespace render
