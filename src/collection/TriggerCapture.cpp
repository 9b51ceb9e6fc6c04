/*
 * Checks what a capture needs in order, first the name, then the camera, then the folder, and
 * hands the picture to CaptureScreenshot only when all three hold. Each failed check logs its own
 * line and returns false. CaptureTime stamps the file name just before the capture.
 */
#include "collection/TriggerCapture.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "collection/CaptureScreenshot.h"
#include "collection/ItemCatalogue.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"

std::string TriggerCapture::CaptureTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Both parts come from the same `now`, so they agree; the remainder after whole seconds is
  // padded to three digits, and 14:05:09 plus 7 ms gives "14-05-09-007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%H-%M-%S") << '-' << std::setw(3) << std::setfill('0') << millis;
  return text.str();
}

bool TriggerCapture::TakeNewScreenshot(const std::string& name) {
  if (const std::string problem = LabelFileNameProblem(name); !problem.empty()) {
    engine::Log::Error("TriggerCapture: the name \"" + name + "\" " + problem +
                       ": it cannot name a file inside ItemsThumbnails/");
    return false;
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Error("TriggerCapture: there is no main camera to capture " + name + " with");
    return false;
  }
  camera->cullingMask = screenshotLayer;
  const std::filesystem::path directory = folder / "ItemsThumbnails";
  std::error_code made;
  // The error_code form reports failure instead of throwing; a folder already there is no error.
  std::filesystem::create_directories(directory, made);
  if (made) {
    engine::Log::Error("TriggerCapture: " + directory.string() +
                       " cannot be made: " + made.message());
    return false;
  }
  const std::filesystem::path file = directory / (name + "_" + CaptureTime() + ".png");
  const bool written =
      UseSimple ? CaptureScreenshot::SimpleCaptureTransparentScreenshot(*camera, SizeX, SizeY, file)
                : CaptureScreenshot::CaptureTransparentScreenshot(*camera, SizeX, SizeY, file);
  // A failed capture leaves the earlier path in place.
  if (written) m_LastFile = file;
  return written;
}
