// Shared by the main-menu views: shows the title as text or as a picture.
#pragma once

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// `mode` 0 shows the label, 1 the image; any other value is logged and changes nothing.
inline void ShowTitle(int mode, engine::Label* label, engine::Image* image) {
  if (mode != 0 && mode != 1) {
    engine::Log::Info("Title display mode not found");
    return;
  }
  if (label) label->SetEnabled(mode == 0);
  if (image) image->SetEnabled(mode == 1);
}
