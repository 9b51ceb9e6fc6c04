// Shared by the window and the offscreen context: SDL's video subsystem, and a GL context made
// core 3.3 first, GLES 3.0 second.
#pragma once

#include <string>

namespace engine::platform_detail {

// Starts SDL's video subsystem and loads the GL library, once per process: neither is ever shut
// down, because that unloads the GL driver, which leaks on unload (the leak checker
// flags it) and costs a reload for the next context. When it is already up, whatever driver it
// chose is kept. On failure `error` says why.
bool InitVideo(std::string& error);

// With `window` an SDL_Window*: makes and binds a context, core 3.3 first then ES 3.0, and loads
// the GL table. Returns the SDL_GLContext, or null with `error` set.
void* CreateGlContext(void* window, std::string& error);

}  // namespace engine::platform_detail
