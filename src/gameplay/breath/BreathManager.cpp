/*
 * Runs a fill gauge from the finger and shows it on the panel, the chest and the shirt. Each frame
 * OnFrame moves the gauge first, then draws it, passes the breath flag to the step and asks for
 * failure at twice full, so all of them see the same frame's value. A counted breath lights a
 * mark, and the last mark schedules End, which hands control back to the step. StartBreath has to
 * come first: until then only the blend shapes are written.
 */
#include "gameplay/breath/BreathManager.h"

#include <algorithm>

#include "core/GameView.h"
#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Curve.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GroupAlpha.h"
#include "gameplay/body/Hair.h"
#include "gameplay/breath/BreathStep.h"
#include "gameplay/breath/FingerOnScreen.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/score/LevelScoring.h"
#include "gameplay/steps/StepTouches.h"

namespace {

// Body blend shapes: 0 and 3 the chest, 1 the mouth; shirt blend shape 0 the chest.
constexpr int kBodyChest = 0;
constexpr int kBodyMouth = 1;
constexpr int kBodyChestInflation = 3;
constexpr int kShirtChest = 0;

void FreezeHair() {
  std::vector<Hair*> hairs;
  if (engine::LoadedScenes* scenes = engine::LoadedScenes::Current()) scenes->FindAll(hairs);
  for (Hair* hair : hairs)
    if (auto* body = hair->GetComponent<engine::RigidBody>())
      body->constraints = engine::RigidBodyConstraints::FreezeAll;
}

engine::GroupAlpha* PanelGroup(const BreathManager& gauge) {
  return gauge.GetComponent<engine::GroupAlpha>();
}

}  // namespace

int BreathManager::LitMarks() const {
  return static_cast<int>(std::count_if(ValidFeedback.begin(), ValidFeedback.end(),
                                        [](const auto& mark) { return mark && mark->Enabled(); }));
}

void BreathManager::StartBreath(BreathStep& step) {
  FreezeHair();
  _started = true;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  if (engine::GroupAlpha* panel = PanelGroup(*this))
    engine::FadeGroupAlpha(tweens, *panel, 1.f, 0.2f);
  _currentStep = &step;
  // The delay matches the panel's 0.2 second fade, so the mouth starts to open when the gauge has
  // come into view.
  TweenMouth(100.f).SetDelay(0.2f);
}

void BreathManager::Stop() {
  _started = false;
  // The name must match the one ValidateFeedback schedules under; otherwise the pending End would
  // still call EndStep on a lost step.
  engine::CancelScheduled(*this, "End");
}

engine::Tween BreathManager::TweenMouth(float weight) {
  return engine::Host::Current().Tweens().FloatTo(
      *this, [this] { return _mouthBlendShape; }, [this](float v) { _mouthBlendShape = v; }, weight,
      0.3f);
}

void BreathManager::OnFrame() {
  engine::BlendShapeMesh* body = MeshBlendShape.Get();
  engine::BlendShapeMesh* shirt = ShirtMeshBlendShape.Get();
  // Written before the `_started` check, so a mouth tween under way still shows after the gauge
  // has stopped.
  if (body) body->SetWeight(kBodyMouth, _mouthBlendShape);
  if (body && shirt) shirt->SetWeight(kShirtChest, body->GetWeight(kBodyChest));
  if (!_started) return;

  UpdateFill(FingerOnScreen(StepTouches()), engine::Time().DeltaTime());
  ShowFill();
  // Sent after UpdateFill, so the step gets the flag as this frame left it.
  if (BreathStep* step = _currentStep.Get()) step->SetExhale(_exhale);
  if (_currentFill >= 2.f) {
    if (GlobalStateManager* state = GlobalStateManager::Instance())
      state->ChangeGameState(GameState::FAILURE);
  }
  // The chest stops at weight 100 while the frame goes on swelling: a fill of 1.4 gives weight 100
  // and scale 1.14.
  SetChest(std::clamp(_currentFill, 0.f, 1.f) * 100.f);
  if (!BreathFill.empty() && BreathFill[0]) {
    if (engine::SceneObject* frame = BreathFill[0]->Object().Parent())
      frame->GetTransform().SetLocalScale(glm::vec3(1.f + _currentFill * 0.1f));
  }
}

// At the default speed of 0.1 an empty gauge is full after 10 seconds of holding and lost after
// 20. Fill and drain are both scaled by `deltaTime`, so the frame rate doesn't change this.
void BreathManager::UpdateFill(bool fingerDown, float deltaTime) {
  const bool filling = fingerDown && _exhale;
  if (filling && !m_Filling) PlaySound("breath_in");
  m_Filling = filling;
  if (filling) {
    // No upper limit: holding on past full over-inflates.
    const bool wasFull = _currentFill >= 1.f;
    _currentFill += IncreaseSpeed * deltaTime;
    if (_currentFill >= 1.f) SetText(kReleaseText);
    m_WarningWait -= deltaTime;
    // Passing full warns at once, even if some wait is left from an earlier hold. After that the
    // wait paces the repeats: with 0.8, a warning about every 0.8 seconds of holding.
    if (_currentFill >= 1.f && (!wasFull || m_WarningWait <= 0.f)) {
      PlaySound("warning");
      m_WarningWait = WarningRepeat;
    }
  } else {
    // Lifting at 1.3 reports 1.3 to the scoring, since the cap to 1 comes only further down.
    // Clearing `_exhale` keeps the breath from counting twice, even if a frame with no elapsed
    // time leaves the gauge at 1.
    if (_currentFill >= 1.f && _exhale) {
      _exhale = false;
      if (LevelScoring* scoring = LevelScoring::Instance()) scoring->ReportBreath(_currentFill);
      PlaySound("breath_out");
      ValidateFeedback();
      SetText(kReleaseText);
    } else if (_currentFill <= 0.f) {
      // Seen one frame after the gauge reaches 0, because this test runs before the drain. A
      // finger held through the drain starts filling on the frame after that, without being
      // lifted.
      _exhale = true;
      SetText(kHoldText);
    }
    _currentFill = std::min(_currentFill, 1.f);
    _currentFill -= DecreaseSpeed * deltaTime;
  }
  _currentFill = std::max(_currentFill, 0.f);
}

void BreathManager::ShowFill() {
  if (engine::Image* inside = InsideBreath.Get()) {
    // A fill of 1.5 gives the colour halfway between the two.
    inside->color = _currentFill <= 1.f
                        ? ColorNormal
                        : engine::Lerp(ColorNormal, ColorOver, std::min(_currentFill - 1.f, 1.f));
  }
  const float amount = std::clamp(_currentFill, 0.f, 1.f);
  for (const auto& fill : BreathFill)
    if (fill) fill->fillAmount = amount;
}

void BreathManager::SetChest(float weight) {
  if (engine::BlendShapeMesh* shirt = ShirtMeshBlendShape.Get())
    shirt->SetWeight(kShirtChest, weight);
  if (engine::BlendShapeMesh* body = MeshBlendShape.Get()) {
    body->SetWeight(kBodyChest, weight);
    body->SetWeight(kBodyChestInflation, weight);
  }
}

void BreathManager::PlaySound(const char* sound) {
  if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot(sound);
}

void BreathManager::SetText(std::string_view text) {
  engine::Label* label = Text.Get();
  // UpdateFill calls this every frame while the gauge is full or empty; without the comparison the
  // haptic and the pulse would start again each time.
  if (!label || label->text == text) return;
  engine::Host::Current().Services().Haptics().Play(engine::HapticPattern::LightImpact);
  label->text = text;
  engine::Host::Current()
      .Tweens()
      .LocalScaleTo(label->GetTransform(), 1.14f, 0.45f)
      .SetEase(engine::UpAndBackCurve());
}

void BreathManager::ValidateFeedback() {
  const auto next = std::find_if(ValidFeedback.begin(), ValidFeedback.end(),
                                 [](const auto& mark) { return mark && !mark->Enabled(); });
  if (next == ValidFeedback.end()) return;
  engine::Image& mark = **next;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  if (engine::SceneObject* holder = mark.Object().Parent()) {
    tweens.Kill(*holder);
    tweens.LocalScaleTo(holder->GetTransform(), 1.2f, 0.2f).SetEase(engine::UpAndBackCurve());
  }
  mark.SetEnabled(true);
  // The step winds up when the list's last entry lights, so that entry must be set. With three
  // marks, the third breath gets past this line.
  if (next + 1 != ValidFeedback.end()) return;

  // The last breath: wind the step up.
  if (engine::GroupAlpha* panel = PanelGroup(*this))
    engine::FadeGroupAlpha(tweens, *panel, 0.f, 0.2f).SetDelay(EndDelay * 0.5f);
  if (auto* view = dynamic_cast<TaviGameView*>(GameView::Instance())) view->SetSuccess();
  TweenMouth(0.f);
  // With the default EndDelay of 2, the panel starts fading after 1 second and is gone at 1.2,
  // well before End.
  engine::Schedule(*this, "End", EndDelay, [this] { End(); });
  if (BreathStep* step = _currentStep.Get()) step->HideHands();
  engine::Log::Info("Succed !! ");
}

void BreathManager::End() {
  _started = false;
  if (BreathStep* step = _currentStep.Get()) step->EndStep();
}
