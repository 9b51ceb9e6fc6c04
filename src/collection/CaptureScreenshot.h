// Photographs of a camera's view with a transparent background, written as PNG files: the item
// thumbnails of the shop. Each capture draws into its own offscreen target of the asked size.
//
//   method                               background                  transparency from
//   CaptureTransparentScreenshot         black, then white (opaque)  the two renders' difference
//   SimpleCaptureTransparentScreenshot   clear black (alpha 0)       the render's own alpha
// The two-pass method also recovers soft edges and see-through colours exactly; the one-pass
// method needs a renderer that keeps the alpha of what it draws.
//
// While a capture runs the camera is the main one, at the picture's size, and the scene's sky is
// the background; all three are put back afterwards (a scene without a RenderSettings keeps the
// default one that the capture adds). Returns false, with one error line, when nothing could be
// drawn (no offscreen rendering, a camera in no loaded scene) or the file could not be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/camera/Camera.h"

class CaptureScreenshot {
 public:
  static bool CaptureTransparentScreenshot(engine::Camera& cam, int width, int height,
                                           const std::filesystem::path& screengrabfile_path);
  static bool SimpleCaptureTransparentScreenshot(engine::Camera& cam, int width, int height,
                                                 const std::filesystem::path& screengrabfile_path);

  // While one lives, captures of one size share a single offscreen target and renderer (making
  // them costs far more than a capture); without one, each capture makes and frees its own.
  class SharedTarget {
   public:
    SharedTarget();
    ~SharedTarget();
    SharedTarget(const SharedTarget&) = delete;
    SharedTarget& operator=(const SharedTarget&) = delete;
  };

  // The two-pass recovery, pixel by pixel over RGBA8 renders of one size: alpha = black.r -
  // white.r + 1; the colour is black's divided by alpha; a pixel of alpha 0 is (0, 0, 0, 0).
  static std::vector<std::uint8_t> CombineBlackAndWhite(const std::vector<std::uint8_t>& black,
                                                        const std::vector<std::uint8_t>& white);
};
