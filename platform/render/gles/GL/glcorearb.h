// On the web the drawing layer's OpenGL names come from OpenGL ES 3.0, the API
// WebGL 2 offers: every function, type and constant the layer uses is there
// under the same name. This folder is on the include path of the web build
// only (platform/render/CMakeLists.txt).
#pragma once

#include <GLES3/gl3.h>
