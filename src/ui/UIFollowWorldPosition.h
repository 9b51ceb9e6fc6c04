// Keeps a UI element over a scene object: every frame, after the per-frame work, the object's
// position through the main camera's viewport (0..1) sets the element's anchoredPosition relative
// to the canvas centre, (vx - 0.5, vy - 0.5) x the canvas size in reference units. Its anchors are
// expected at the centre of the canvas. A point behind the camera is used as it comes (mirrored).
// The camera is posed after this runs, so the element trails a moving camera by one frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRectangle.h"

class UIFollowWorldPosition : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> worldObjectToFollow;  // none: the element stays put

  // Places the element now.
  void Follow();

 protected:
  void OnFirstFrame() override;
  void OnAfterFrame() override { Follow(); }

 private:
  engine::Ref<engine::Canvas> canvasRect;
  engine::Ref<engine::LayoutRectangle> rectangle;
};
