/*
 * Fills and switches the in-level widgets from the view's flags. Init writes the label's text
 * before the base Init runs, the first frame applies the flags and hooks up the retry button, and
 * each later frame looks for a press before the base frame. An unset widget or a missing
 * GameManager is passed over.
 */
#include "ui/CustomizableGameView.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"

void CustomizableGameView::Init() {
  if (engine::Label* label = _levelLabel.Get()) label->text = LevelText();
  GameView::Init();
}

std::string CustomizableGameView::LevelText() const {
  const GameManager* game = GameManager::Instance();
  if (game && game->IsBonusLevel()) return "BONUS LEVEL";
  // CurrentLevel counts from zero: level 0 reads "LEVEL 1" with the default prefix, and so does a
  // missing manager.
  return _levelPrefix + std::to_string((game ? game->CurrentLevel() : 0) + 1);
}

std::string PuzzleGameView::LevelText() const {
  const GameManager* game = GameManager::Instance();
  return _levelPrefix + std::to_string((game ? game->CurrentLevel() : 0) + 1);
}

void CustomizableGameView::OnFirstFrame() {
  if (engine::Button* retry = _retryButton.Get()) {
    m_RetrySubscription = retry->OnClick.Subscribe([this] { OnRetry(); });
    retry->Object().SetActive(_showRetryButton);
  }
  if (engine::Label* label = _levelLabel.Get()) label->Object().SetActive(_showCurrentLevel);
  if (engine::Image* hand = _onBoardingHandImage.Get())
    hand->Object().SetActive(_showOnBoardingHand);
}

void CustomizableGameView::OnDestroyed() {
  // The click handler holds a bare this, so it has to be dropped before the view goes.
  if (engine::Button* retry = _retryButton.Get()) retry->OnClick.Unsubscribe(m_RetrySubscription);
}

void CustomizableGameView::OnRetry() {
  if (GameManager* game = GameManager::Instance()) game->ReloadScene(false);
}

void CustomizableGameView::ComputeInput() {
  engine::Image* hand = _onBoardingHandImage.Get();
  if (hand && engine::Input().PointerPressedThisFrame()) hand->Object().SetActive(false);
}

void CustomizableGameView::OnFrame() {
  ComputeInput();
  GameView::OnFrame();
}
