/*
 * Defines a null pointer for each listed OpenGL function, then fills each by its "gl"-prefixed
 * name through the lookup, stopping at the first missing one.
 */
#include "platform/render/gl_api.h"

namespace sixshot::render::gl {

#define SIXSHOT_GL_DEFINE(type, name) type name = nullptr;
SIXSHOT_GL_FUNCTIONS(SIXSHOT_GL_DEFINE)
#undef SIXSHOT_GL_DEFINE

std::string LoadFunctions(FunctionLookup lookup) {
#define SIXSHOT_GL_LOAD(type, name)                  \
  name = reinterpret_cast<type>(lookup("gl" #name)); \
  if (name == nullptr) return "gl" #name;
  SIXSHOT_GL_FUNCTIONS(SIXSHOT_GL_LOAD)
#undef SIXSHOT_GL_LOAD
  return {};
}

}  // namespace sixshot::render::gl
