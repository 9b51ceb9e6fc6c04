#include "camera/BillBoard.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

void BillBoard::OnFrame() {
  const engine::Camera* main = engine::Camera::Main();
  if (!main) return;
  const glm::vec3 eye = main->GetTransform().Position();
  // At the camera's own position there is no direction to face.
  if (eye == GetTransform().Position()) return;
  GetTransform().LookAt(eye);
}
