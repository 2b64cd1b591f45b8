// The OpenGL 3.3 core entry points, declared from the system's core-profile header. The
// window links the system libGL, which exports them, so no loader is needed.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
