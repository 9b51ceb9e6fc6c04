#include "app/Autoplayer.h"

#include "app/InputFeed.h"
#include "app/ObjectScreenPosition.h"
#include "core/FailureView.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "core/SuccessView.h"
#include "engine/ui/Button.h"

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

}  // namespace

void Autoplayer::BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock,
                             InputFeed& feed) {
  (void)scenes;  // the views are found through their singletons
  m_Now = clock.UnscaledTime();
  if (m_Release) {
    feed.Up(*m_Release, kSource);
    m_Release.reset();
    m_ReadyAt = m_Now + kPauseSeconds;
    return;
  }
  if (m_Now < m_ReadyAt) return;
  if (TapToPlay(feed)) return;
  PressContinue(feed);
}

bool Autoplayer::TapToPlay(InputFeed& feed) {
  const GlobalStateManager* state = GlobalStateManager::Instance();
  const GameManager* game = GameManager::Instance();
  MainMenuView* menu = ShownView<MainMenuView>();
  if (!state || state->CurrentGameState() != GameState::MAIN_MENU || !game ||
      !game->IsLevelSetup() || !menu || !menu->m_PlayCollider) {
    return false;
  }
  const std::optional<glm::vec2> at = CentreOf(*menu->m_PlayCollider);
  if (!at) return false;
  Tap(*at, feed);
  return true;
}

bool Autoplayer::PressContinue(InputFeed& feed) {
  const GlobalStateManager* state = GlobalStateManager::Instance();
  if (!state) return false;
  const engine::Component* view = nullptr;
  if (state->CurrentGameState() == GameState::SUCCESS) view = ShownView<SuccessView>();
  if (state->CurrentGameState() == GameState::FAILURE) view = ShownView<FailureView>();
  if (!view) return false;
  const engine::Button* button = FirstButton(view->Object());
  if (!button) return false;
  const std::optional<glm::vec2> at = CentreOf(button->Object());
  if (!at) return false;
  Tap(*at, feed);
  return true;
}

void Autoplayer::Tap(glm::vec2 position, InputFeed& feed) {
  feed.Down(position, kSource);
  m_Release = position;
}

}  // namespace app
