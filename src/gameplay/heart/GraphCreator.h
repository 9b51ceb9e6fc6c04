// The heart monitor of the heart-massage step: a trace that scrolls right to left past a fixed
// cursor, tap markers riding on the strip, and the scoring of the player's compressions. It lives
// on the monitor's UI panel, whose group alpha it fades in and out.
//
//   state     entered by                     each frame
//   idle      -                              nothing
//   running   StartGraph                     strip scrolls, markers spawn ahead of the cursor, a
//                                            touch pumps the hands and is scored (a marker under
//                                            the cursor: good; none: a miss)
//   ending    the last good compression      "End" is pending for 2 s: touches are ignored, the
//             (End scheduled)                strip stands still on screen, the cursor is hidden
//                                            and hidden markers reaching it beat on their own
//                                            (unless Failing)
//   stopped   End                            nothing; the panel fades out and the step ends
//
// Strip coordinates: Scrolling sits at (-_currentScrollX, 0), so the strip point x =
// _currentScrollX is always under the cursor. A trace sample is taken every RefreshRate seconds
// from a damped height: each beat sets it and every sample halves it with the sign flipped.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/anim/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "gameplay/heart/HeartMassageStep.h"

class GraphCreator : public MonoSingleton<GraphCreator> {
 public:
  // The progress marks, one per good compression needed; each one's parent is a frame that pops
  // when the mark lights. With none the step never ends.
  std::vector<engine::Ref<engine::Image>> ValidFeedback;
  engine::Ref<engine::RigidBody> Chest;  // may be unset
  engine::Ref<engine::Label> Missed;
  // May be unset: "heartbeat" on a good compression, "miss" on a missed one.
  engine::Ref<engine::AudioSource> Audio;
  // The cursor: an image with a child image, tinted with the trace colour.
  engine::Ref<engine::SceneObject> CentralPoint;
  engine::Color ColorStart;  // the trace with no good compression
  engine::Color ColorEnd;    // the trace after five
  engine::Ref<engine::LayoutRectangle> Scrolling;
  float RefreshRate = 0.1f;   // seconds between trace samples
  float ScrollSpeed = 100.f;  // strip units per second
  // One trace sample: a dot image whose first child is the segment image back to the previous
  // sample (pivot at the dot, extending along the dot's local up).
  std::shared_ptr<const engine::ObjectTemplate> PointTemplate;
  // One tap marker: a UI rectangle carrying a TapUI.
  std::shared_ptr<const engine::ObjectTemplate> TapTemplate;
  float TapSpacing = 512.f;              // strip units between markers
  float TapDisappearingDistance = 64.f;  // how far past the cursor a marker lives on
  float TapForgivnessDistance = 64.f;    // half width of the hit window
  engine::Ref<engine::GroupAlpha> FeedbackGroup;
  // The heart does not beat on its own after the last good compression.
  bool Failing = false;

  // Starts the monitor for `step`: fades the panel in, clears the marks, starts the trace and
  // spawns the first marker.
  void StartGraph(HeartMassageStep& step);
  // A trace sample at the cursor, `height` strip units above the base line.
  void AddPoint(float height);
  // Takes the first marker within the hit window off the strip (it plays its hit); whether there
  // was one.
  bool IsTapClose();
  void UpdateScrollPosition();
  void ShowMissed();

  // --- read by tests and the autoplayer ---
  bool IsStarted() const { return _started; }
  // The last good compression is in and "End" is pending: touches do nothing now.
  bool IsEndPending() const;
  // Running and not ending: a touch now counts as a compression.
  bool AcceptsTouches() const { return _started && !IsEndPending(); }
  int GoodCompressions() const { return _currentADV; }
  float CurrentScrollX() const { return _currentScrollX; }
  float CurrentHeight() const { return _currentHeight; }
  float LastTap() const { return _lastTap; }
  // Strip x of the first listed marker that has not yet left the hit window, or none.
  std::optional<float> NextTapX() const;
  // A listed marker lies within the hit window right now (what IsTapClose would take).
  bool IsTapInWindow() const;
  // ColorStart blended towards ColorEnd by the good compressions, five and more giving ColorEnd.
  engine::Color TraceColor() const;
  const std::vector<engine::Ref<engine::LayoutRectangle>>& Points() const { return _points; }
  const std::vector<engine::Ref<engine::LayoutRectangle>>& Taps() const { return _taps; }

 protected:
  void OnFrame() override;

 private:
  void SpawnTap();
  void UpdatePoint();
  void TapSucced();
  void TapFailed();
  void BumpChest();
  void End();
  void FadePanel(float alpha, float seconds);
  static void Tint(engine::SceneObject& object, const engine::Color& color);

  int _currentADV = 0;
  std::vector<engine::Ref<engine::LayoutRectangle>> _points;
  std::vector<engine::Ref<engine::LayoutRectangle>> _taps;
  float _currentScrollX = 0.f;
  float _currentHeight = 0.f;
  float _lastTap = 396.f;
  bool _started = false;
  engine::Ref<HeartMassageStep> _currentStep;
  // The chest's jump on a compression, up and back; one at a time. The lift it has added so far.
  engine::Tween m_ChestJump;
  float m_ChestLift = 0.f;
};
