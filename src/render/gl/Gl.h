#pragma once

// The OpenGL 3.3 core API, called directly: the system's libGL exports every core entry point.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
