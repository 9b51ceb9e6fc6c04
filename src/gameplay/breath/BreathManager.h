// The breath gauge of the rescue-breath step, on its UI panel (which carries the group alpha the
// gauge fades): holding a finger down fills it and inflates the chest, releasing it when full
// counts a breath and lights the next progress mark, and holding on past full over-inflates the
// lungs, which loses the level at twice full. It also opens and closes the mouth.
//
//   state (while started)     _exhale   gauge (0 empty, 1 full, 2 lost)   label      leaves when
//   ready                     true      draining towards 0               "Hold"     a finger goes
//                                                                                   down: filling
//   filling                   true      rising, no upper limit           "Hold",    lifted at >= 1:
//                                                                        "Release"  a breath, then
//                                                                        from 1 on  draining; below
//                                                                                   1: ready
//   draining after a breath   false     capped at 1, falling; touches    "Release"  it reaches 0:
//                                       do nothing                                  ready
//
// FAILURE is requested every frame the gauge stands at 2 or more (repeats change nothing). After
// the last mark the gauge goes on running until End, EndDelay seconds later. Once the level is
// lost the sequencer stops the step, and the step stops the gauge (Stop): a release after the
// loss counts no breath and ends nothing.
#pragma once

#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class BreathStep;

class BreathManager : public MonoSingleton<BreathManager> {
 public:
  // The gauge's fill images; the parent of the first is the gauge frame, which swells with the
  // fill (scale 1 + fill x 0.1).
  std::vector<engine::Ref<engine::Image>> BreathFill;
  // Tinted ColorNormal up to full, then towards ColorOver, reached at twice full.
  engine::Ref<engine::Image> InsideBreath;
  engine::Color ColorNormal = engine::Color::White();
  engine::Color ColorOver = engine::Color::White();
  float IncreaseSpeed = 0.1f;  // gauge units a second while a finger is down
  float DecreaseSpeed = 0.1f;  // gauge units a second otherwise
  // One mark per breath needed, disabled in the scene at start; each one's parent pops when it
  // lights. Without any the step never ends.
  std::vector<engine::Ref<engine::Image>> ValidFeedback;
  // Body blend shapes 0 and 3 inflate the chest, 1 opens the mouth; shirt shape 0 follows.
  engine::Ref<engine::BlendShapeMesh> MeshBlendShape;
  engine::Ref<engine::BlendShapeMesh> ShirtMeshBlendShape;
  engine::Ref<engine::Label> Text;  // "Hold" / "Release"
  float EndDelay = 2.f;             // seconds from the last breath to the end of the step
  // May be unset: "breath_in" when a hold starts filling, "breath_out" on the release of a
  // counted breath, "warning" when the fill passes full and every WarningRepeat seconds while it
  // stays over full under the finger.
  engine::Ref<engine::AudioSource> Audio;
  float WarningRepeat = 0.8f;

  static constexpr const char* kHoldText = "Hold";
  static constexpr const char* kReleaseText = "Release";

  // Starts the gauge for `step`: freezes the hair, fades the panel in and opens the mouth.
  void StartBreath(BreathStep& step);
  // The level is lost: the gauge stands still where it is, counts no more breaths and never ends
  // the step (a pending End is dropped).
  void Stop();

  // For tools and tests: the gauge (0..2 and past), whether it runs, whether a breath may be
  // taken now, and how many marks are lit.
  float CurrentFill() const { return _currentFill; }
  bool Started() const { return _started; }
  bool Exhale() const { return _exhale; }
  float MouthBlendShape() const { return _mouthBlendShape; }
  int LitMarks() const;

 protected:
  void OnFrame() override;

 private:
  // Reads the finger and moves the gauge (steps 3 and 4 of the frame).
  void UpdateFill(bool fingerDown, float deltaTime);
  // Shows the gauge's state: colour, fills, chest and the frame's swell.
  void ShowFill();
  void PlaySound(const char* sound);
  // A new instruction: a light haptic and a pulse of the label. The same text again does nothing.
  void SetText(std::string_view text);
  // Lights the next progress mark; after the last one, winds the step up.
  void ValidateFeedback();
  // Ends the gauge and the step; scheduled by name ("End") after the last breath.
  void End();
  void SetChest(float weight);
  // Opens (100) or closes (0) the mouth over 0.3 seconds.
  engine::Tween TweenMouth(float weight);

  float _currentFill = 0.f;
  bool _started = false;
  engine::Ref<BreathStep> _currentStep;
  bool _exhale = true;
  bool m_Filling = false;        // a finger is down and the gauge takes breath
  float m_WarningWait = 0.f;     // seconds to the next warning while over full
  float _mouthBlendShape = 0.f;  // 0..100
};
