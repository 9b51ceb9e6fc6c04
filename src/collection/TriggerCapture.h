// Takes one thumbnail: the main camera, shown only `screenshotLayer`, photographed into
// folder/ItemsThumbnails/<name>_HH-mm-ss-fff.png (local time of the capture), by the two-pass
// method or, with UseSimple, the one-pass one (see CaptureScreenshot). The camera keeps that
// culling mask afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class TriggerCapture : public engine::Component {
 public:
  engine::LayerMask screenshotLayer = ~engine::LayerMask{0};
  bool UseSimple = false;
  std::int32_t SizeX = 512;
  std::int32_t SizeY = 512;
  // Where ItemsThumbnails/ is made (when missing); empty: the working folder.
  std::filesystem::path folder;

  // False, with one error line, when `name` cannot name a file inside ItemsThumbnails/ (nothing is
  // drawn then), there is no main camera, or the capture failed.
  bool TakeNewScreenshot(const std::string& name);
  // The file the last successful capture wrote.
  const std::filesystem::path& LastFile() const { return m_LastFile; }

  // "HH-mm-ss-fff" of the local time now.
  static std::string CaptureTime();

 private:
  std::filesystem::path m_LastFile;
};
