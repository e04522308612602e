// The drawing layer's OpenGL functions by name, from the WebGL 2 functions the
// program links: the lookup render::gl::LoadFunctions takes.
#pragma once

namespace sixshot::web {

void* FindGlFunction(const char* name);

}  // namespace sixshot::web
