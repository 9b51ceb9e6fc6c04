// The camera's blur: put it on the main camera's object (or, in a scene without a camera, on any
// active object) and the 3D part of the frame is drawn blurred; the UI stays sharp.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class LoadedScenes;

class Blur : public Component {
 public:
  // The name under which the renderer finds the blur's three passes.
  static constexpr const char* kDefaultShader = "Hidden/Blur";
  // Past this the image is a few pixels across and more steps only cost time.
  static constexpr int kMaxDownsample = 8;
  // Steps past this are all spread and no picture; it also bounds a frame's cost.
  static constexpr int kMaxIterations = 16;

  // Blur steps, each a vertical then a horizontal pass (at most kMaxIterations); 0 leaves the
  // picture exactly as it is.
  int blurIterations = 0;
  // Tap spacing in pixels of the downsampled image; step i spaces its taps by blurSpread + i.
  float blurSpread = 0.6f;
  // Every step works on the image scaled down by 2^downsample (clamped to 0..kMaxDownsample).
  int downsample = 1;
  std::string blurShader = kDefaultShader;

  // True when it changes the picture: enabled on an active object with at least one step.
  bool IsOn() const;
  int ClampedDownsample() const;
  int ClampedIterations() const;

  // The blur that applies to this frame: the main camera's, or with no camera the first one that
  // is on. Null when none is on (the main camera's being off hides any other's). `scratch` is the
  // caller's list, kept between frames so the search allocates nothing once it has grown.
  static const Blur* ForFrame(const LoadedScenes& scenes, std::vector<Blur*>& scratch);
};

}  // namespace engine
