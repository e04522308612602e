/*
 * Defines a null pointer for each function SIXSHOT_GL_FUNCTIONS lists; LoadFunctions fills them
 * through SDL and returns the first name SDL cannot find, or empty once all load.
 */
#include "platform/desktop/gl_api.h"

#include <SDL_video.h>

namespace sixshot::desktop::gl {

#define SIXSHOT_GL_DEFINE(type, name) type name = nullptr;
SIXSHOT_GL_FUNCTIONS(SIXSHOT_GL_DEFINE)
#undef SIXSHOT_GL_DEFINE

std::string LoadFunctions() {
#define SIXSHOT_GL_LOAD(type, name)                                 \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (name == nullptr) return "gl" #name;
  SIXSHOT_GL_FUNCTIONS(SIXSHOT_GL_LOAD)
#undef SIXSHOT_GL_LOAD
  return {};
}

}  // namespace sixshot::desktop::gl
