/*
 * Runs the marker's whole life from one scale tween, whose completion destroys the object, so no
 * per-frame update is needed here.
 */
#include "gameplay/interactables/TouchSphereFeedback.h"

#include "engine/host/Host.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

void TouchSphereFeedback::Init(float duration) {
  engine::SceneObject& self = Object();
  self.SetLayer(engine::Layers::ToIndex("RecordLayer"));
  GetTransform().SetLocalScale(glm::vec3(kStartScale));
  engine::Host::Current().Tweens().LocalScaleTo(GetTransform(), 0.f, duration).OnComplete([&self] {
    engine::Destroy(self);
  });
}
