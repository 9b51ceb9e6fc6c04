// Facts about the build and the place it runs in, which a few pieces of the game ask about.
#pragma once

namespace engine {

class Environment {
 public:
  // Running inside the authoring editor: off in every shipped and headless run; tests and tools
  // turn it on to get the editor-only warnings.
  static bool InsideEditor() { return s_InsideEditor; }
  static void SetInsideEditor(bool inside) { s_InsideEditor = inside; }

  // A development build shows the debug overlays and takes the development keys (`--dev`; see
  // DevelopmentKeyDown in Host.h). Players never get one.
  static bool DevelopmentBuild() { return s_DevelopmentBuild; }
  static void SetDevelopmentBuild(bool dev) { s_DevelopmentBuild = dev; }

 private:
  static inline bool s_InsideEditor = false;
  static inline bool s_DevelopmentBuild = false;
};

}  // namespace engine
