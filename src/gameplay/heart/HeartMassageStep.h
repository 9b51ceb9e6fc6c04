// The heart-massage step: the rescuer's hands rest on the chest and push it down on every touch,
// while the heart monitor (GraphCreator) scores the touches against its tap markers. The step ends
// two seconds after the last good compression; misses never undo progress, so it cannot fail.
//
//   state            entered by                   what shows
//   idle             -                            hands hidden; the chest shapes follow the
//                                                 (zero) compression
//   running          StartStep                    the hands slide onto the chest (0.3 s), then
//                                                 sink with each compression
//   hands withdrawn  HideHands (the last good     the hands slide away and hide; the end
//                    compression)                 particle plays a second later
//   ended            EndStep (the monitor's End)  the check mark; the next step starts
//
// A compression rises by PumpYSpeed x time scale every frame, not every second, up to just above
// 1 and back down to 0, so it lasts a fixed number of frames.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/steps/Step.h"

class BodyRef;

class HeartMassageStep : public Step {
 public:
  engine::Ref<engine::SceneObject> Hands;
  // Where the hands rest on the chest, world units; its x becomes -0.45 for an inverted body.
  glm::vec3 HandsPosition{0.f};
  float PumpYOffset = 0.2f;  // world units down at full compression
  float PumpYSpeed = 0.2f;   // compression units per frame
  engine::Ref<engine::ParticleEffect> PumpParticle;
  engine::Ref<engine::ParticleEffect> EndParticle;
  engine::Ref<engine::BlendShapeMesh> avatarSkinned;       // shape 5: chest compression
  engine::Ref<engine::BlendShapeMesh> shirtSkinned;        // shape 1: chest compression
  engine::Ref<engine::AnimationController> ChestAnimator;  // may be unset; gets "pump"

  void StartStep() override;
  void EndStep() override;

  // One compression of the hands and the chest; the monitor calls it on every touch.
  void Pump();
  void PlayParticle();
  void PlayEndParticle();
  // Slides the hands away and hides them; with `showParts` the end particle plays a second later.
  void HideHands(bool showParts);

  // --- read by tests and the autoplayer ---
  bool Started() const { return _started; }
  float CurrentPump() const { return _currentPump; }
  bool IsPumping() const { return _pumping; }
  // The hands are sliding in or out; compressions wait for the slide.
  bool HandsMoving() const { return m_HandsMove.IsPlaying(); }

 protected:
  void OnFrame() override;
  // At the start, before the hands move: fits the camera (VCam) and HandsPosition to the body.
  // Here, for a body lying inverted, the camera is turned to (90, -90, 0) with its world x
  // negated and HandsPosition.x becomes -0.45; otherwise nothing changes. A level whose bodies
  // lie elsewhere frames them itself.
  virtual void FaceBody(const BodyRef& body);

 private:
  float _currentPump = 0.f;
  bool _pumping = false;
  bool _started = false;
  engine::Tween m_HandsMove;
};
