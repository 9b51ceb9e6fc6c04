// Which blur a frame uses, and its settings made safe to draw with.
#include "engine/render/Blur.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool Blur::IsOn() const {
  return blurIterations > 0 && IsActiveAndEnabled();
}

int Blur::ClampedDownsample() const {
  // The renderer shifts the frame size right by this, so a negative value must not get through: -1
  // becomes 0, 12 becomes 8.
  return std::clamp(downsample, 0, kMaxDownsample);
}

int Blur::ClampedIterations() const {
  return std::clamp(blurIterations, 0, kMaxIterations);
}

const Blur* Blur::ForFrame(const LoadedScenes& scenes, std::vector<Blur*>& scratch) {
  if (const Camera* camera = Camera::Main()) {
    const Blur* blur = camera->Object().GetComponent<Blur>();
    // Returns even when the camera has no blur, so the search below runs only without a main
    // camera.
    return blur && blur->IsOn() ? blur : nullptr;
  }
  // Drops pointers left from an earlier call but keeps the capacity.
  scratch.clear();
  scenes.FindAll(scratch);
  const auto on =
      std::find_if(scratch.begin(), scratch.end(), [](const Blur* b) { return b->IsOn(); });
  return on == scratch.end() ? nullptr : *on;
}

}  // namespace engine
