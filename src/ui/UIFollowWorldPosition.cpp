/*
 * Looks up the canvas and the element's own rectangle once, then projects the target on each call.
 * If the target, rectangle, canvas or camera is missing, the element keeps its last position.
 */
#include "ui/UIFollowWorldPosition.h"

#include "engine/camera/Camera.h"

void UIFollowWorldPosition::OnFirstFrame() {
  canvasRect = Object().GetComponentInParent<engine::Canvas>();
  rectangle = GetComponent<engine::LayoutRectangle>();
}

void UIFollowWorldPosition::Follow() {
  engine::SceneObject* target = worldObjectToFollow.Get();
  engine::LayoutRectangle* rect = rectangle.Get();
  engine::Canvas* canvas = canvasRect.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!target || !rect || !canvas || !camera) return;
  const glm::vec3 v = camera->WorldToViewportPoint(target->GetTransform().Position());
  const glm::vec2 size = canvas->ReferenceSize();
  // On a canvas 1000 units wide, v.x = 0.75 gives 750 - 500 = 250, right of centre.
  rect->anchoredPosition = {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}
