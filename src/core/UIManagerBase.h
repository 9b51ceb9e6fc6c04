// The view manager: finds the scene's four views, and on every change of state hides them all and
// shows the one that belongs to the new state.
#pragma once

#include "core/GlobalStateManager.h"
#include "core/IUIManager.h"
#include "core/IView.h"
#include "core/MonoSingleton.h"
#include "core/SceneExtensions.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Ref.h"

// Maps each game state to one of four scene views and keeps at most one of them selected. Init
// finds and initialises the views, then shows the start state; later changes come through
// ChangeView, which hides everything before showing the new view. A view missing from the scene
// stays null and is skipped.
template <class TUIManager>
class UIManagerBase : public MonoSingleton<TUIManager>, public IUIManager {
 public:
  engine::Ref<IMainMenuView> MainMenuView;
  engine::Ref<IGameView> GameView;
  engine::Ref<ISuccessView> SuccessView;
  engine::Ref<IFailureView> FailureView;

  void Init() override {
    const engine::Scene* scene = engine::Host::Current().Scenes().Active();
    if (!scene) return;
    MainMenuView = FindAndInit<IMainMenuView>(*scene);
    GameView = FindAndInit<IGameView>(*scene);
    SuccessView = FindAndInit<ISuccessView>(*scene);
    FailureView = FindAndInit<IFailureView>(*scene);
    // Comes after all four Init calls, since a view's Init resets it to hidden and would undo this
    // Show. Both flags are true, so the scene opens without a fade.
    if (GlobalStateManager* state = GlobalStateManager::Instance()) {
      ChangeView(state->StartState, true, true);
    }
  }

  void ChangeView(GameState _GameState, bool _IsShowInstant, bool _IsHideInstant) override {
    // Runs even when the state keeps its view: that view starts fading out, and its Show then
    // snaps it to alpha 0 and fades it in again.
    HideCurrentView(_IsHideInstant);
    IView* view = nullptr;
    switch (_GameState) {
      case GameState::MAIN_MENU:
        view = MainMenuView.Get();
        break;
      case GameState::GAME:
        view = GameView.Get();
        break;
      case GameState::SUCCESS:
        view = SuccessView.Get();
        break;
      case GameState::FAILURE:
        view = FailureView.Get();
        break;
      // The views are already hidden here, so an unlisted state leaves none selected.
      default:
        engine::Log::Info("View not found");
        return;
    }
    if (view) view->Show(_IsShowInstant);
  }

  void HideCurrentView(bool _IsHideInstant) override {
    // No current view is recorded, so all four are told to hide; View::Hide ignores one that is
    // already hidden and still.
    for (IView* view :
         {static_cast<IView*>(MainMenuView.Get()), static_cast<IView*>(GameView.Get()),
          static_cast<IView*>(SuccessView.Get()), static_cast<IView*>(FailureView.Get())}) {
      if (view) view->Hide(_IsHideInstant);
    }
  }

 private:
  template <class TView>
  static TView* FindAndInit(const engine::Scene& scene) {
    TView* view = SceneExtensions::FindInScene<TView>(scene);
    if (view) view->Init();
    return view;
  }
};
