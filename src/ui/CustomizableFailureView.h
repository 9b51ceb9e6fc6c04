// The failure screen: a header with a fail-word picture and a wobbling emoji (both chosen by the
// level number), optionally the score, and a consolation reward counted up, flown to the coin
// counter and banked step by step; the continue (retry) button is there from the start, and
// continuing plays the same level again. Each group is switched by the scene data.
//
//   time (defaults, header and reward on)   what shows
//   0                                       title, continue button fading in (0.5 s)
//   2 s                                     the header fades in, the word pops, the emoji wobbles
//                                           (and again every 2 s of rest); continues are taken
//                                           once the header is past 0.9 alpha
//   4 s (6 s with the score shown)          the reward fades in and counts up over 0.9 s; the
//                                           coins fly; from 0.5 s later the balance grows in
//                                           steps over 0.9 s
// A continue taken before the reward is banked banks the rest of it first.
#pragma once

#include <string>
#include <vector>

#include "core/FailureView.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/CoinsTranslateAnim.h"

class CustomizableFailureView : public FailureView {
 public:
  engine::Ref<engine::Label> _levelLabel;
  std::string _levelCompletedPrefix = "LEVEL ";
  std::string _levelCompletedSufix = " FAILED";
  bool _showHeaderGroup = false;
  engine::Ref<engine::GroupAlpha> _HeaderGroup;
  float _headerGroupDelayBefore = 2.f;
  float _headerGroupApparitionDuration = 0.5f;
  engine::Ref<engine::Image> _failMessageImage;
  std::vector<std::string> _failWords;  // sprite names
  engine::Ref<engine::Image> _emojiImage;
  std::vector<std::string> _emojis;  // at least as many as _failWords
  engine::Ref<engine::GroupAlpha> _continueButtonGroup;
  float _continueGroupApparitionDuration = 0.5f;
  engine::Ref<engine::SceneObject> _skipAnimationsCollider;
  bool _showScoreGroup = false;
  engine::Ref<engine::GroupAlpha> _scoreGroup;
  float _scoreGroupDelayBefore = 2.f;
  float _scoreGroupApparitionDuration = 0.5f;
  std::vector<engine::Ref<engine::Label>> _scoreTexts;
  engine::Ref<engine::Label> _bestScoreText;
  engine::Ref<engine::SceneObject> _bestScoreStamp;
  bool _showRewardGroup = false;
  engine::Ref<engine::GroupAlpha> _RewardGroup;
  float _RewardGroupDelayBefore = 2.f;
  float _RewardGroupApparitionDuration = 0.5f;
  engine::Ref<engine::Label> _rewardText;
  engine::Ref<CoinsTranslateAnim> _coinsTranslateAnim;
  bool _showRVGroup = false;
  engine::Ref<engine::GroupAlpha> _RVGroup;
  float _RVGroupApparitionDuration = 0.5f;
  engine::Ref<engine::GroupAlpha> _delayedRVGroup;
  float _delayedRV_Delay = 0.5f;

  void Show(bool _IsInstant) override;
  void OnContinueButton() override;
  void CompleteShowTweens();
  void DisableSkipCollider();
  void ChangeShowVariables(bool header, bool score, bool reward, bool rv);

  // The reward has reached the balance in full (or there is none to bank).
  bool RewardBanked() const { return !m_RewardPending; }

 protected:
  engine::Routine PlayTextScoreAnimationWithDelay(float delay);
  engine::Routine PlayRewardAnimationWithDelay(float delay);

 private:
  void EmojiWobble(float firstDelay);
  void BankRewardNow();

  std::vector<engine::Tween> showTweens;
  bool m_RewardPending = false;
  int m_BankBase = 0;
  bool m_BankBaseRead = false;
};
