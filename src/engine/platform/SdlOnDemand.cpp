// SDL opened when it is first called, not when the process starts. The distribution's SDL links
// the window systems, the sound servers and their own libraries (about forty): a headless run
// never opens a window or a sound device, and now never loads them. Each SDL function the game
// calls is defined here under its own name and forwards to the library opened on first use, so
// the code that calls SDL is written as with SDL linked. Built where FIRSTAID_SDL_ON_DEMAND is
// set (desktop Linux); elsewhere SDL is linked as usual and this file is empty.
//
// When the library cannot be opened, every call fails as SDL itself reports a failure (-1, null,
// SDL_FALSE, 0) and SDL_GetError says why, so a window that cannot open says so in one line.
#ifdef FIRSTAID_SDL_ON_DEMAND

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
  void* handle = nullptr;
  std::string error;  // why it could not be opened; empty once open
};

Library& Sdl() {
  static Library library = [] {
    Library l;
    l.handle = ::dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (l.handle == nullptr) {
      const char* why = ::dlerror();
      l.error = std::string("SDL could not be loaded: ") + (why != nullptr ? why : kLibrary);
    }
    return l;
  }();
  return library;
}

// The library's own function of that name; null when the library or the function is missing.
template <class Function>
Function* Find(const char* name) {
  Library& library = Sdl();
  if (library.handle == nullptr) return nullptr;
  return reinterpret_cast<Function*>(::dlsym(library.handle, name));
}

}  // namespace

// RETURNS: the function's result type; ON_FAILURE: what SDL itself returns for a failure.
#define FIRSTAID_SDL(RETURNS, NAME, PARAMETERS, ARGUMENTS, ON_FAILURE)                       \
  extern "C" DECLSPEC RETURNS SDLCALL NAME PARAMETERS {                                      \
    static decltype(&NAME) const real = Find<std::remove_pointer_t<decltype(&NAME)>>(#NAME); \
    return real != nullptr ? real ARGUMENTS : ON_FAILURE;                                    \
  }
#define FIRSTAID_SDL_VOID(NAME, PARAMETERS, ARGUMENTS)                                       \
  extern "C" DECLSPEC void SDLCALL NAME PARAMETERS {                                         \
    static decltype(&NAME) const real = Find<std::remove_pointer_t<decltype(&NAME)>>(#NAME); \
    if (real != nullptr) real ARGUMENTS;                                                     \
  }

extern "C" DECLSPEC const char* SDLCALL SDL_GetError(void) {
  static decltype(&SDL_GetError) const real = Find<decltype(SDL_GetError)>("SDL_GetError");
  if (real != nullptr) return real();
  return Sdl().error.empty() ? "SDL has no function SDL_GetError" : Sdl().error.c_str();
}

// Start and stop.
FIRSTAID_SDL(int, SDL_Init, (Uint32 flags), (flags), -1)
FIRSTAID_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
FIRSTAID_SDL(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
FIRSTAID_SDL_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
FIRSTAID_SDL_VOID(SDL_Quit, (void), ())
FIRSTAID_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
FIRSTAID_SDL(SDL_bool, SDL_SetHintWithPriority,
             (const char* name, const char* value, SDL_HintPriority priority),
             (name, value, priority), SDL_FALSE)
FIRSTAID_SDL(SDL_bool, SDL_ResetHint, (const char* name), (name), SDL_FALSE)
FIRSTAID_SDL(char*, SDL_getenv, (const char* name), (name), nullptr)
FIRSTAID_SDL_VOID(SDL_free, (void* memory), (memory))
FIRSTAID_SDL(char*, SDL_GetBasePath, (void), (), nullptr)
FIRSTAID_SDL(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app), nullptr)

// Time.
FIRSTAID_SDL(Uint64, SDL_GetPerformanceCounter, (void), (), 0)
FIRSTAID_SDL(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
FIRSTAID_SDL(Uint64, SDL_GetTicks64, (void), (), 0)
FIRSTAID_SDL_VOID(SDL_Delay, (Uint32 ms), (ms))

// The window, its GL context and its events.
FIRSTAID_SDL(SDL_Window*, SDL_CreateWindow,
             (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags), nullptr)
FIRSTAID_SDL_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
FIRSTAID_SDL(Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)
FIRSTAID_SDL_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FIRSTAID_SDL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
FIRSTAID_SDL(int, SDL_GL_LoadLibrary, (const char* path), (path), -1)
FIRSTAID_SDL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
FIRSTAID_SDL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
FIRSTAID_SDL_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
FIRSTAID_SDL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context),
             (window, context), -1)
FIRSTAID_SDL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
FIRSTAID_SDL_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
FIRSTAID_SDL_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FIRSTAID_SDL(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
FIRSTAID_SDL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
FIRSTAID_SDL(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
FIRSTAID_SDL(SDL_Scancode, SDL_GetScancodeFromKey, (SDL_Keycode key), (key), SDL_SCANCODE_UNKNOWN)

// Sound.
FIRSTAID_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
             (const char* device, int iscapture, const SDL_AudioSpec* desired,
              SDL_AudioSpec* obtained, int allowedChanges),
             (device, iscapture, desired, obtained, allowedChanges), 0)
FIRSTAID_SDL_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
FIRSTAID_SDL_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
FIRSTAID_SDL(int, SDL_QueueAudio, (SDL_AudioDeviceID device, const void* data, Uint32 length),
             (device, data, length), -1)
FIRSTAID_SDL(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID device), (device), 0)

// Rumble: game controllers and haptic devices.
FIRSTAID_SDL(int, SDL_NumJoysticks, (void), (), -1)
FIRSTAID_SDL(SDL_bool, SDL_IsGameController, (int index), (index), SDL_FALSE)
FIRSTAID_SDL(SDL_GameController*, SDL_GameControllerOpen, (int index), (index), nullptr)
FIRSTAID_SDL_VOID(SDL_GameControllerClose, (SDL_GameController * controller), (controller))
FIRSTAID_SDL(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController * controller), (controller),
             SDL_FALSE)
FIRSTAID_SDL(int, SDL_GameControllerRumble,
             (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 ms),
             (controller, low, high, ms), -1)
FIRSTAID_SDL(int, SDL_NumHaptics, (void), (), -1)
FIRSTAID_SDL(SDL_Haptic*, SDL_HapticOpen, (int index), (index), nullptr)
FIRSTAID_SDL_VOID(SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
FIRSTAID_SDL(int, SDL_HapticRumbleSupported, (SDL_Haptic * haptic), (haptic), -1)
FIRSTAID_SDL(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic), -1)
FIRSTAID_SDL(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 ms),
             (haptic, strength, ms), -1)

#endif  // FIRSTAID_SDL_ON_DEMAND
