#include "gameplay/heart/GraphCreator.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "camera/MainCamera.h"
#include "engine/host/Host.h"
#include "engine/tween/Curve.h"
#include "engine/tween/UiTweens.h"
#include "gameplay/heart/TapUI.h"
#include "gameplay/score/LevelScoring.h"
#include "gameplay/steps/StepTouches.h"

namespace {

engine::Tweens& TweensOf() {
  return engine::Host::Current().Tweens();
}

void PlayHaptic(engine::HapticPattern pattern) {
  engine::Host::Current().Services().Haptics().Play(pattern);
}

// Samples older than the last hundred leave the trace; a handful of markers are on it at once.
constexpr std::size_t kKeptPoints = 100;
constexpr std::size_t kKeptTaps = 8;

float StripX(const engine::LayoutRectangle& marker) {
  return marker.anchoredPosition.x;
}

}  // namespace

void GraphCreator::StartGraph(HeartMassageStep& step) {
  _started = true;
  _currentStep = &step;
  FadePanel(1.f, 0.3f);
  for (const engine::Ref<engine::Image>& mark : ValidFeedback)
    if (mark) mark->SetEnabled(false);
  // The trace keeps its last samples and a few markers alive; their memory is set aside now, so
  // that making them ten times a second never reaches the heap.
  if (PointTemplate) PointTemplate->Reserve(kKeptPoints + 2);
  if (TapTemplate) TapTemplate->Reserve(kKeptTaps);
  _points.reserve(kKeptPoints + 1);
  _taps.reserve(kKeptTaps);
  UpdatePoint();
  engine::Host::Current().Calls().Repeat(*this, "UpdatePoint", RefreshRate, RefreshRate,
                                         [this] { UpdatePoint(); });
  SpawnTap();
}

void GraphCreator::SpawnTap() {
  engine::LayoutRectangle* strip = Scrolling.Get();
  if (!strip || !TapTemplate) return;
  engine::SceneObject& marker = TapTemplate->Instantiate(&strip->Object());
  auto* rect = marker.GetComponent<engine::LayoutRectangle>();
  if (rect) rect->anchoredPosition = {_lastTap + TapSpacing, 0.f};
  _lastTap += TapSpacing;
  _taps.emplace_back(rect);
}

void GraphCreator::UpdatePoint() {
  AddPoint(_currentHeight);
  _currentHeight *= -0.5f;
}

engine::Color GraphCreator::TraceColor() const {
  const float t = std::clamp(static_cast<float>(_currentADV) / 5.f, 0.f, 1.f);
  return engine::Lerp(ColorStart, ColorEnd, t);
}

void GraphCreator::Tint(engine::SceneObject& object, const engine::Color& color) {
  if (auto* image = object.GetComponent<engine::Image>()) image->color = color;
  if (object.Children().empty()) return;
  if (auto* image = object.Children().front()->GetComponent<engine::Image>()) image->color = color;
}

void GraphCreator::AddPoint(float height) {
  engine::LayoutRectangle* strip = Scrolling.Get();
  if (!strip || !PointTemplate) return;
  engine::SceneObject& point = PointTemplate->Instantiate(&strip->Object());
  auto* rect = point.GetComponent<engine::LayoutRectangle>();
  if (!rect) {
    engine::Destroy(point);
    return;
  }
  rect->anchoredPosition = {_currentScrollX, height};
  Tint(point, TraceColor());

  // The segment hangs from the dot along its local up, so the dot turns to face the sample before.
  float length = 0.f;
  const engine::LayoutRectangle* previous = _points.empty() ? nullptr : _points.back().Get();
  if (previous) {
    const glm::vec2 d = previous->anchoredPosition - rect->anchoredPosition;
    const float degrees = glm::degrees(std::atan2(d.y, d.x)) - 90.f;
    point.GetTransform().SetLocalEulerAngles({0.f, 0.f, degrees});
    length = std::sqrt(d.x * d.x + d.y * d.y);
  }
  if (!point.Children().empty()) {
    if (auto* segment = point.Children().front()->GetComponent<engine::LayoutRectangle>())
      segment->size = {16.f, length};
  }
  _points.emplace_back(rect);
}

bool GraphCreator::IsEndPending() const {
  return engine::IsScheduled(*this, "End");
}

void GraphCreator::UpdateScrollPosition() {
  if (IsEndPending()) return;
  if (engine::LayoutRectangle* strip = Scrolling.Get())
    strip->anchoredPosition = {-_currentScrollX, 0.f};
}

void GraphCreator::OnFrame() {
  if (!_started) return;
  _currentScrollX += engine::Time().DeltaTime() * ScrollSpeed;
  if (_currentScrollX > _lastTap - TapSpacing && !IsEndPending()) SpawnTap();
  UpdateScrollPosition();
  if (engine::SceneObject* cursor = CentralPoint.Get()) Tint(*cursor, TraceColor());

  if (_points.size() > kKeptPoints) {
    if (engine::LayoutRectangle* oldest = _points.front().Get()) engine::Destroy(oldest->Object());
    _points.erase(_points.begin());
  }

  // Only the first finger counts; the others are ignored.
  const std::vector<engine::Touch>& touches = StepTouches();
  if (!touches.empty() && !IsEndPending() && touches.front().beganThisFrame) {
    if (HeartMassageStep* step = _currentStep.Get()) step->Pump();
    if (IsTapClose()) {
      ++_currentADV;
      TapSucced();
      PlayHaptic(engine::HapticPattern::Success);
      if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("heartbeat");
      _currentHeight = static_cast<float>(_currentADV) * 20.f + 30.f;
    } else {
      TapFailed();
      PlayHaptic(engine::HapticPattern::LightImpact);
      if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("miss");
      _currentHeight = 15.f;
      ShowMissed();
      if (LevelScoring* scoring = LevelScoring::Instance()) scoring->ReportMissedCompression();
    }
  }

  // The heart beats on its own at the markers hidden by the last good compression.
  if (IsEndPending() && !Failing) {
    if (engine::SceneObject* cursor = CentralPoint.Get()) cursor->SetActive(false);
    if (IsTapClose()) {
      PlayHaptic(engine::HapticPattern::Success);
      _currentHeight = static_cast<float>(_currentADV) * 20.f + 30.f;
    }
  }

  // A marker that slipped by unanswered just fades away: no miss, no penalty.
  std::optional<std::size_t> passed;
  for (std::size_t i = 0; i < _taps.size(); ++i) {
    engine::LayoutRectangle* marker = _taps[i].Get();
    if (!marker || StripX(*marker) >= _currentScrollX - TapDisappearingDistance) continue;
    if (auto* tap = marker->GetComponent<TapUI>()) tap->EndFail();
    passed = i;
  }
  if (passed) _taps.erase(_taps.begin() + static_cast<std::ptrdiff_t>(*passed));
}

bool GraphCreator::IsTapClose() {
  for (std::size_t i = 0; i < _taps.size(); ++i) {
    engine::LayoutRectangle* marker = _taps[i].Get();
    if (!marker || std::abs(StripX(*marker) - _currentScrollX) >= TapForgivnessDistance) continue;
    _taps.erase(_taps.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto* tap = marker->GetComponent<TapUI>()) tap->End();
    return true;
  }
  return false;
}

std::optional<float> GraphCreator::NextTapX() const {
  for (const engine::Ref<engine::LayoutRectangle>& marker : _taps) {
    if (marker && StripX(*marker) > _currentScrollX - TapForgivnessDistance) return StripX(*marker);
  }
  return std::nullopt;
}

bool GraphCreator::IsTapInWindow() const {
  for (const engine::Ref<engine::LayoutRectangle>& marker : _taps) {
    if (marker && std::abs(StripX(*marker) - _currentScrollX) < TapForgivnessDistance) return true;
  }
  return false;
}

void GraphCreator::BumpChest() {
  engine::RigidBody* chest = Chest.Get();
  // One jump at a time: a touch during a jump starts none, so quick taps never ratchet the chest
  // upwards (each jump ends where it began).
  if (!chest || m_ChestJump.IsPlaying()) return;
  // 140 N for one physics step, a nudge of 2.8 N·s: taken as a whole 140 N·s impulse it would
  // throw the 16 kg chest a third of a metre up and drag the doll out from under the hands.
  chest->AddForce({0.f, 140.f, 0.f});
  // Up 5 cm and back, as a lift added to wherever the body carries the chest meanwhile: a tween
  // of the position itself would hold a chest that is still settling where the jump began, and
  // stretch the neck.
  m_ChestLift = 0.f;
  m_ChestJump = TweensOf()
                    .Value(*this, 0.f, 0.05f, 0.3f,
                           [this, body = engine::Ref<engine::RigidBody>(chest)](float lift) {
                             if (!body) return;
                             engine::Transform& t = body->GetTransform();
                             t.SetPosition(t.Position() + glm::vec3(0.f, lift - m_ChestLift, 0.f));
                             m_ChestLift = lift;
                           })
                    .SetEase(engine::UpAndBackCurve());
}

void GraphCreator::TapSucced() {
  BumpChest();
  HeartMassageStep* step = _currentStep.Get();
  if (step) step->PlayParticle();

  for (std::size_t i = 0; i < ValidFeedback.size(); ++i) {
    engine::Image* mark = ValidFeedback[i].Get();
    if (!mark || mark->Enabled()) continue;
    if (engine::SceneObject* frame = mark->Object().Parent())
      TweensOf().LocalScaleTo(frame->GetTransform(), 1.2f, 0.2f).SetEase(engine::UpAndBackCurve());
    mark->SetEnabled(true);
    if (i + 1 < ValidFeedback.size()) return;

    // The last mark: the monitor winds down and the step ends two seconds later.
    if (engine::GroupAlpha* group = FeedbackGroup.Get())
      engine::FadeGroupAlpha(TweensOf(), *group, 0.f, 0.4f);
    engine::Schedule(*this, "End", 2.0, [this] { End(); });
    if (step) step->HideHands(true);
    SpawnTap();
    SpawnTap();
    for (const engine::Ref<engine::LayoutRectangle>& marker : _taps)
      if (marker) marker->Object().SetActive(false);
    return;
  }
}

void GraphCreator::TapFailed() {
  BumpChest();
}

void GraphCreator::ShowMissed() {
  if (engine::Label* label = Missed.Get()) {
    engine::Tweens& tweens = TweensOf();
    tweens.Kill(*label);
    tweens.Kill(label->Object());
    engine::LabelAlphaTo(tweens, *label, 1.f, 0.05f);
    engine::Transform& t = label->GetTransform();
    t.SetLocalScale(glm::vec3(0.5f));
    tweens.LocalScaleTo(t, 1.f, 0.25f);
    engine::LabelAlphaTo(tweens, *label, 0.f, 0.05f).SetDelay(0.4f);
  }
  if (MainCamera* camera = MainCamera::Instance()) camera->Shake();
}

void GraphCreator::End() {
  _started = false;
  // The trace is no longer seen: stop sampling it, or samples would pile up for the rest of the
  // level with nothing left to trim them.
  engine::CancelScheduled(*this, "UpdatePoint");
  FadePanel(0.f, 0.2f);
  if (HeartMassageStep* step = _currentStep.Get()) step->EndStep();
}

void GraphCreator::FadePanel(float alpha, float seconds) {
  if (auto* panel = GetComponent<engine::GroupAlpha>())
    engine::FadeGroupAlpha(TweensOf(), *panel, alpha, seconds);
}
