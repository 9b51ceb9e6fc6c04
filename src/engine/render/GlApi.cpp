// Looks the GL entry points up through SDL for the context that is current.
#include "engine/render/GlApi.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace engine::gl {

bool Load() {
  const char* missing = nullptr;
#define FIRSTAID_GL_LOAD(type, name)                                \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name && !missing) missing = "gl" #name;
  FIRSTAID_GL_FUNCTIONS(FIRSTAID_GL_LOAD)
#undef FIRSTAID_GL_LOAD
  if (missing) {
    Log::Error(std::string("OpenGL function missing: ") + missing + " (no rendering)");
    return false;
  }
  return true;
}

bool IsEs() {
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  return version && std::strstr(version, "OpenGL ES") != nullptr;
}

}  // namespace engine::gl
