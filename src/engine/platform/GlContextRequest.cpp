// Video start-up and GL context creation shared by Window and OffscreenContext.
#include "engine/platform/GlContextRequest.h"

#include <SDL.h>

#include "engine/render/GlApi.h"

namespace engine::platform_detail {

bool InitVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // Touches and the mouse are merged by us (Window::PollEvents): SDL's synthetic ones would
  // count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // One load of the GL library held for good: SDL otherwise unloads it with the last GL window.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void* CreateGlContext(void* window, std::string& error) {
  auto* sdlWindow = static_cast<SDL_Window*>(window);
  struct Attempt {
    int profile;
    int major;
    int minor;
  };
#ifdef FIRSTAID_GLES
  // The phone's renderer asks for ES 3.0 alone, so that a desktop run of it draws as a phone would.
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#else
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#endif
  for (const Attempt& a : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
      error = SDL_GetError();
      continue;
    }
    if (SDL_GL_MakeCurrent(sdlWindow, context) != 0 || !gl::Load()) {
      error = "the GL context is unusable";
      SDL_GL_DeleteContext(context);
      continue;
    }
    return context;
  }
  return nullptr;
}

}  // namespace engine::platform_detail
