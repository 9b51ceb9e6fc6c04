// The last step of a level: the camera moves in on the face, the eyes open, the face turns
// startled, the upper body jerks up and the breathing starts; Duration seconds after its start it
// ends the level with SUCCESS. It never hands over to a next step: the sequencer stays on it, its
// camera stays live, and the face and the breathing play on under the success screen.
//
//   time after StartStep (defaults)   what happens
//   0                                 camera chosen (LEFTCam when the body lies inverted, else
//                                     RIGHTCam) and enabled; text shown
//   CameraMoveDelay (1)               camera glides by CameraOffset over CamMoveDuration (0.2);
//                                     eyes open over OpenEyesDuration (1); hair freed, chest jerks
//                                     up (turned by ChestJerkAngles, 30 degrees about its x, from
//                                     where it lay, over 0.3 s, then by ChestSettleAngles, 15,
//                                     over 0.15 s); the
//                                     breathing loop starts (one breath every BreathDuration)
//   Duration (2)                      SUCCESS requested
//   CameraMoveDelay + OpenEyesDuration  startled face builds over SurpriseDuration (2 to 4 s)
//
// With WakeUp off only the camera move and SUCCESS happen. Before its start the step already
// holds the eyes closed: every frame from the scene's first it writes the eye weight.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AudioSource.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/steps/Step.h"

class Hair;

class WakeUpStep : public Step {
 public:
  // The body mesh's shapes this step drives.
  static constexpr int kBreathShape = 0;
  static constexpr int kEyesClosedShape = 2;
  static constexpr int kSurpriseShape = 4;

  bool WakeUp = true;
  engine::Ref<engine::VirtualCamera> LEFTCam;   // when the body lies inverted
  engine::Ref<engine::VirtualCamera> RIGHTCam;  // otherwise
  float OpenEyesDuration = 1.f;
  float SurpriseDuration = 2.f;
  float BreathDuration = 1.f;  // one breath, in and out
  float Duration = 2.f;        // from the start to SUCCESS
  float CamMoveDuration = 0.2f;
  engine::Ref<engine::BlendShapeMesh> SkinnedMesh;
  engine::Ref<engine::AudioSource> Audio;  // may be unset; plays "wakeup" as the chest jerks up
  glm::vec3 CameraOffset{0.f};             // world units
  float CameraMoveDelay = 1.f;
  // The chest's jerk and where it settles: Euler angles, degrees, about the chest's own axes,
  // from the rotation it had when the jerk began (so the body only ever tilts a little, however
  // it was lying). Which sign lifts the upper body depends on how the doll's chest is rigged.
  glm::vec3 ChestJerkAngles{30.f, 0.f, 0.f};
  glm::vec3 ChestSettleAngles{15.f, 0.f, 0.f};

  WakeUpStep() { m_Hairs.reserve(16); }

  void StartStep() override;

 protected:
  void OnFrame() override;

 private:
  void MoveChest();
  void MoveChest2();
  static engine::SceneObject* Chest();
  // Tweens the chest to m_ChestAtRest turned by `angles` about its own axes.
  engine::Tween TurnChest(engine::SceneObject& chest, const glm::vec3& angles, float seconds);
  void SetRespiration();
  void End();

  float _eyeBlendShapeValue = 100.f;
  float _breathBlendShapeValue = 0.f;
  float _surpriseBlendShapeValue = 0.f;
  bool _started = false;
  // The chest's world rotation when the jerk began.
  glm::quat m_ChestAtRest{1.f, 0.f, 0.f, 0.f};
  // The doll's hairs as the jerk frees them; reserved here so that the jerk does not allocate.
  std::vector<Hair*> m_Hairs;
};
