// The success screen: a timed reveal of the score (stars or a counting number), a congratulation
// picture, the coin reward (counted up, flown to the coin counter, then banked) and either the
// rewarded-video offer or the continue button, over the level's title. Every group is scene
// content, and each is switched on or off by the scene data (the _show... flags).
//
//   time (defaults, every group on)   what shows
//   0                                 the panel and title; the skip collider catches taps
//   2 s                               the score fades in (0.5 s); stars pop with a star sound
//                                     each, 0.26 s apart, or the number counts up over 1.2 s
//   4 s                               the message picture pops and fades in
//   6 s                               the reward fades in and counts up over 0.9 s; the coins
//                                     fly; 0.5 s later the balance grows by the reward
//   8 s                               the offer (its late part at 8.5 s) or the continue button;
//                                     its fade's end puts the skip collider away
// A tap on the skip collider ends every fade at once; the counters, the stars and the coins keep
// their own timing. A continue is taken only once the message is visible (or not shown at all),
// and a second one within 0.1 s of the last (unscaled) is dropped. A continue taken before the
// reward is banked banks it first: a player who hurries loses no coins.
//
// With the fortune wheel (_showFortuneWheel) the wheel replaces the plain reward and its buttons
// replace CONTINUE: a wheel button flies the coins it pays, banks them 0.5 s later and continues.
// With _showSecondPanel the first continue opens the second panel instead of leaving: the unlock
// progression (WinScreenUnlock), or the alternative screen when one is set (the bonus-level
// offer); the next continue leaves. With nothing left to unlock and no alternative screen there
// is no second panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/SuccessView.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "ui/CoinsTranslateAnim.h"

class AlternativeSecondWinScreen;
class RV_FortuneWheel;
class WinScreenUnlock;

class CustomizableSuccesView : public SuccessView {
 public:
  enum class ScoreType : std::int32_t { Text = 0, Stars = 1 };
  static constexpr const char* kStampTrigger = "Stamp";
  static constexpr const char* kStarSound = "star";
  static constexpr double kStarSoundGap = 0.26;  // seconds between two star sounds
  static constexpr double kDoubleTapSeconds = 0.1;

  bool _playParticles = false;
  float _particlesDelay = 0.f;
  std::vector<engine::Ref<engine::ParticleEffect>> _winParticles;
  engine::Ref<engine::Label> _levelCompletedLabel;
  std::string _levelCompletedPrefix = "LEVEL ";
  std::string _levelCompletedSufix = " COMPLETED";
  engine::Ref<engine::GroupAlpha> _continueButtonGroup;
  float _continueGroupDelayBefore = 2.f;
  float _continueGroupApparitionDuration = 0.5f;
  engine::Ref<engine::SceneObject> _skipAnimationsCollider;
  // A second panel after the first continue; with nothing to show on it Show turns it off.
  bool _showSecondPanel = false;
  engine::Ref<engine::GroupAlpha> _firstPanelGroup;
  engine::Ref<engine::GroupAlpha> _secondPanelGroup;
  engine::Ref<WinScreenUnlock> _winScreenUnlock;
  engine::Ref<engine::GroupAlpha> _delayedRVGroup_panel2;
  float _delayedRV_Delay_panel2 = 1.5f;
  engine::Ref<engine::LayoutRectangle> _haloObject;
  bool _showScoreGroup = false;
  engine::Ref<engine::GroupAlpha> _scoreGroup;
  ScoreType _scoreType = ScoreType::Text;
  float _scoreGroupDelayBefore = 2.f;
  float _scoreGroupApparitionDuration = 0.5f;
  engine::Ref<engine::SceneObject> _scoreTextModule;
  std::vector<engine::Ref<engine::Label>> _scoreTexts;
  engine::Ref<engine::Label> _bestScoreText;
  engine::Ref<engine::SceneObject> _bestScoreStamp;
  // Carries the animator that gets "Stamp" as the stars show.
  engine::Ref<engine::SceneObject> _scoreStarsModule;
  std::vector<engine::Ref<engine::SceneObject>> _stars;  // three
  engine::Ref<engine::AudioSource> _startSound;
  bool _showMessageGroup = false;
  bool _triggerNiceWordsFromCode = false;
  engine::Ref<engine::GroupAlpha> _messageGroup;
  float _messageGroupDelayBefore = 2.f;
  float _messageGroupApparitionDuration = 0.5f;
  engine::Ref<engine::Image> _niceMessageImage;
  engine::Ref<engine::Image> _victoryImage;
  // Sprite names of the congratulation pictures, by tier.
  std::vector<std::string> _niceWordsHighScore;
  std::vector<std::string> _niceWordsMediumScore;
  std::vector<std::string> _niceWordsLowScore;
  std::vector<std::string> _niceWordsNoScore;
  std::vector<std::int32_t> _niceWordsScoreStep;  // ascending; for text scores
  bool _showRewardGroup = false;
  // The wheel replaces the plain reward.
  bool _showFortuneWheel = false;
  engine::Ref<engine::GroupAlpha> _RewardGroup;
  float _RewardGroupDelayBefore = 2.f;
  float _RewardGroupApparitionDuration = 0.5f;
  engine::Ref<engine::Label> _rewardText;
  engine::Ref<engine::SceneObject> _regularRewardGroup;
  engine::Ref<RV_FortuneWheel> _fortuneWheel;
  engine::Ref<CoinsTranslateAnim> _coinsTranslateAnim;
  engine::Ref<CoinsTranslateAnim> _regularCoinsTranslateAnim;  // from the wheel's regular button
  engine::Ref<CoinsTranslateAnim> _rvCoinsTranslateAnim;       // from the wheel's video button
  bool _showRVGroup = false;
  engine::Ref<engine::GroupAlpha> _RVGroup;
  float _RVGroupDelayBefore = 2.f;
  float _RVGroupApparitionDuration = 0.5f;
  engine::Ref<engine::GroupAlpha> _delayedRVGroup;
  float _delayedRV_Delay = 0.5f;

  void Show(bool _IsInstant) override;
  void OnContinueButton() override;
  void CompleteShowTweens();
  void DisableSkipCollider();
  void ShowNiceWords();
  void ChangeShowVariables(bool message, bool score, bool reward, bool rv, ScoreType scoreT);
  virtual void PlayParticles();
  // Pays a wheel button's reward: the multiplied one for the video, else the plain one.
  virtual void GetFortuneWheelButtonsReward(bool rv);
  // The bonus-level offer in place of the unlock progression; with none given, the first one on
  // the view's object or its active descendants.
  virtual void UseAlternativeSecondScreen(AlternativeSecondWinScreen* alternate);
  AlternativeSecondWinScreen* AlternativeScreen() const {
    return _alternativeSecondWinScreen.Get();
  }
  bool SecondPanelShown() const { return secondPanelShown; }
  // A continue was taken that leaves the screen (not dropped as a double tap or too early).
  bool HasLeft() const { return m_Left; }

  // --- read by tests and the autoplayer ---
  int RemainingStarSounds() const { return _remainingStartSoundToPlay; }
  // The reward has reached the balance (or there is none to bank).
  bool RewardBanked() const { return !m_RewardPending; }

 protected:
  void OnCreate() override;

  engine::Routine PlayTextScoreAnimationWithDelay(float delay);
  engine::Routine PlayStarsScoreAnimationWithDelay(float delay);
  virtual engine::Routine PlayRewardAnimationWithDelay(float delay);
  virtual engine::Routine PlayFortuneWheelCoinAnimation(bool rv);

 private:
  void StarSound();
  void BankRewardNow();
  void ShowSecondPanel();

  bool secondPanelShown = false;
  engine::Ref<AlternativeSecondWinScreen> _alternativeSecondWinScreen;
  std::vector<engine::Tween> showTweens;
  double _lastContinueClick = 0.0;
  std::int32_t _remainingStartSoundToPlay = 0;
  // The coins on their way to the balance: banked when they land, or at once by a continue.
  bool m_RewardPending = false;
  int m_PendingAmount = 0;
  int m_BankBase = 0;
  bool m_BankBaseRead = false;
  // The second panel is being set up: a continue it asks for (nothing to show) is not a double tap.
  bool m_OpeningSecondPanel = false;
  bool m_Left = false;
};
