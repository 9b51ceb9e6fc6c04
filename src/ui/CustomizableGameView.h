// The in-game view of the levels: the level label, a retry button, and an onboarding hand that
// goes at the first touch and does not come back within the scene.
#pragma once

#include <string>

#include "core/GameView.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class CustomizableGameView : public GameView {
 public:
  bool _showRetryButton = true;
  engine::Ref<engine::Button> _retryButton;
  bool _showCurrentLevel = true;
  engine::Ref<engine::Label> _levelLabel;
  std::string _levelPrefix = "LEVEL ";
  bool _showOnBoardingHand = true;
  engine::Ref<engine::Image> _onBoardingHandImage;

  void Init() override;
  virtual void OnRetry();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  virtual void ComputeInput();
  // The level label's text; the puzzle view leaves out the bonus title.
  virtual std::string LevelText() const;

 private:
  engine::SubscriptionId m_RetrySubscription = 0;
};

// The same view without the bonus-level title.
class PuzzleGameView : public CustomizableGameView {
 protected:
  std::string LevelText() const override;
};
