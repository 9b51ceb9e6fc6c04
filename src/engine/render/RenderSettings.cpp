#include "engine/render/RenderSettings.h"

#include <vector>

#include "engine/scene/LoadedScenes.h"

namespace engine {

const RenderSettings* RenderSettings::ForFrame(const LoadedScenes& scenes) {
  // Kept between calls, so that the per-frame lookup allocates nothing once it has grown.
  static std::vector<RenderSettings*> found;
  found.clear();
  scenes.FindAll(found);
  RenderSettings* first = nullptr;
  for (RenderSettings* s : found) {
    if (s->Enabled()) {
      first = s;
      break;
    }
  }
  found.clear();
  return first;
}

}  // namespace engine
