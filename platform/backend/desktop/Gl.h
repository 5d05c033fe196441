#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so they are called directly
// rather than through a loader; the window checks the context's version before anything is drawn.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
