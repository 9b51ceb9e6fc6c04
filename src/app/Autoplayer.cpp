#include "app/Autoplayer.h"

#include <optional>

#include "app/InputFeed.h"
#include "app/ObjectScreenPosition.h"
#include "core/FailureView.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "core/SuccessView.h"
#include "engine/ui/Button.h"
#include "gameplay/breath/BreathManager.h"
#include "gameplay/heart/GraphCreator.h"

namespace app {
namespace {

constexpr const char* kSource = "autoplay";

// Where a tap on the object lands: the same place the input script would tap it.
std::optional<glm::vec2> CentreOf(const engine::SceneObject& object) {
  return DefaultScreenPosition(object);
}

// A view a player can act on: shown, not fading, taking input.
template <class TView>
TView* ShownView() {
  TView* view = TView::Instance();
  return view && view->IsDisplayed() && !view->IsFading() ? view : nullptr;
}

// The first button under `root` that a tap would press.
const engine::Button* FirstButton(const engine::SceneObject& root) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (const auto* b = root.GetComponent<engine::Button>(); b && b->IsInteractable()) return b;
  for (const engine::SceneObject* child : root.Children()) {
    if (const engine::Button* b = FirstButton(*child)) return b;
  }
  return nullptr;
}

// Strip units from the cursor within which a marker is tapped; the hit window is 64 either side.
constexpr float kCompressLead = 20.f;

// The middle of the heart monitor: a touch there presses no button.
glm::vec2 MonitorPoint(const GraphCreator& monitor) {
  if (std::optional<glm::vec2> at = CentreOf(monitor.Object())) return *at;
  return {540.f, 384.f};
}

// Where the player holds for a breath: mid-screen, clear of the buttons.
constexpr glm::vec2 kBreathPoint{540.f, 700.f};
constexpr float kFullBreath = 1.05f;

GameState CurrentState() {
  const GlobalStateManager* state = GlobalStateManager::Instance();
  return state ? state->CurrentGameState() : GameState::MAIN_MENU;
}

}  // namespace

void Autoplayer::BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock,
                             InputFeed& feed) {
  (void)scenes;  // the game is read through its singletons
  m_Feed = &feed;
  m_Now = clock.UnscaledTime();
  switch (m_Owner) {
    case Skill::Tap:
      Release();
      return;
    case Skill::Breathe:
      KeepBreathing();
      return;
    case Skill::None:
      break;
    default:
      return;
  }
  if (m_Now < m_ReadyAt) return;
  if (TapToPlay()) return;
  if (PressContinue()) return;
  if (CurrentState() != GameState::GAME) return;
  if (Compress()) return;
  Breathe();
}

bool Autoplayer::TapToPlay() {
  const GameManager* game = GameManager::Instance();
  MainMenuView* menu = ShownView<MainMenuView>();
  if (CurrentState() != GameState::MAIN_MENU || !game || !game->IsLevelSetup() || !menu ||
      !menu->m_PlayCollider) {
    return false;
  }
  const std::optional<glm::vec2> at = CentreOf(*menu->m_PlayCollider);
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::PressContinue() {
  const engine::Component* view = nullptr;
  if (CurrentState() == GameState::SUCCESS) view = ShownView<SuccessView>();
  if (CurrentState() == GameState::FAILURE) view = ShownView<FailureView>();
  if (!view) return false;
  const engine::Button* button = FirstButton(view->Object());
  if (!button) return false;
  const std::optional<glm::vec2> at = CentreOf(button->Object());
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::Compress() {
  const GraphCreator* monitor = GraphCreator::Instance();
  if (!monitor || !monitor->AcceptsTouches()) return false;
  const std::optional<float> next = monitor->NextTapX();
  if (!next) return false;
  // The touch is judged in the next frame, after the strip has moved on a little: tap just
  // before the marker reaches the cursor.
  const float ahead = *next - monitor->CurrentScrollX();
  if (ahead > kCompressLead || ahead < -kCompressLead) return false;
  Tap(MonitorPoint(*monitor));
  m_ReadyAt = m_Now;  // the next marker is seconds away
  return true;
}

bool Autoplayer::Breathe() {
  const BreathManager* gauge = BreathManager::Instance();
  if (!gauge || !gauge->Started() || !gauge->Exhale()) return false;
  Press(kBreathPoint, Skill::Breathe);
  return true;
}

void Autoplayer::KeepBreathing() {
  const BreathManager* gauge = BreathManager::Instance();
  // Lungs full: let go, a little past the mark so that the release surely counts.
  if (!gauge || !gauge->Started() || gauge->CurrentFill() >= kFullBreath) Release();
}

void Autoplayer::Tap(glm::vec2 position) {
  Press(position, Skill::Tap);
}

void Autoplayer::Press(glm::vec2 position, Skill owner) {
  m_Feed->Down(position, kSource);
  m_Finger = position;
  m_Owner = owner;
  m_PressedAt = m_Now;
}

void Autoplayer::MoveTo(glm::vec2 position) {
  if (position == m_Finger) return;
  m_Feed->Move(position, kSource);
  m_Finger = position;
}

void Autoplayer::Release(double pauseSeconds) {
  m_Feed->Up(m_Finger, kSource);
  m_Owner = Skill::None;
  m_ReadyAt = m_Now + pauseSeconds;
}

}  // namespace app
