#include "platform/web/gl_lookup.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/render/gl_api.h"

namespace sixshot::web {

// Only the functions the layer uses are kept: Emscripten's own lookup would
// link every WebGL function in.
void* FindGlFunction(const char* name) {
#define SIXSHOT_GL_FIND(type, name_) \
  if (std::strcmp(name, "gl" #name_) == 0) return reinterpret_cast<void*>(&gl##name_);
  SIXSHOT_GL_FUNCTIONS(SIXSHOT_GL_FIND)
#undef SIXSHOT_GL_FIND
  return nullptr;
}

}  // namespace sixshot::web
