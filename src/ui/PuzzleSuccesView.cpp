/*
 * Runs the success screen as a set of timed effects started together by Show: a delayed fade of
 * one group, optional particles, texts and an emoji picked by level, and a short haptic burst. The
 * delayed group's alpha doubles as the gate for the continue button. HapticStep counts its own
 * calls and ends its own repetition.
 */
#include "ui/PuzzleSuccesView.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/tween/UiTweens.h"

void PuzzleSuccesView::Show(bool _IsInstant) {
  engine::Host& host = engine::Host::Current();
  const GameManager* game = GameManager::Instance();
  const int level = game ? game->CurrentLevel() : 0;
  host.Services().Haptics().Play(engine::HapticPattern::Success);

  if (engine::GroupAlpha* delayed = _delayedCanvas.Get()) {
    delayed->alpha = 0.f;
    engine::FadeGroupAlpha(host.Tweens(), *delayed, 1.f, _delayApparitionDuration)
        .SetDelay(_delayBeforeUIs);
  }
  SuccessView::Show(_IsInstant);
  if (_playParticles)
    engine::Schedule(*this, "PlayParticles", _particlesDelay, [this] { PlayParticles(); });

  if (engine::Label* title = _levelCompletedLabel.Get()) {
    title->text = _levelCompletedPrefix + std::to_string(level) + _levelCompletedSufix;
  }
  // Both lists are scene data that should never be empty; an empty one simply shows nothing.
  if (engine::Label* word = _niceWordLabel.Get(); word && !_niceWords.empty()) {
    // The remainder keeps the index inside the list: with two words, level 3 gives 3 % 2 = 1, the
    // second word.
    word->text = _niceWords[static_cast<std::size_t>(level) % _niceWords.size()];
  }
  // All are hidden first, so an emoji left on by the scene or an earlier Show does not stay beside
  // the chosen one.
  for (auto& emoji : _emojis) {
    if (emoji) emoji->Object().SetActive(false);
  }
  if (!_emojis.empty()) {
    if (engine::Image* shown = _emojis[static_cast<std::size_t>(level) % _emojis.size()].Get()) {
      shown->Object().SetActive(true);
    }
  }
  host.Calls().Repeat(*this, "HapticStep", 0.02, 0.02, [this] { HapticStep(); });
}

void PuzzleSuccesView::HapticStep() {
  // Counts 0 to 8 give nine light taps. The tenth call cancels the repetition and zeroes the
  // count, so a later Show gets its nine again.
  if (_hapticCount <= 8) {
    ++_hapticCount;
    engine::Host::Current().Services().Haptics().Play(engine::HapticPattern::LightImpact);
    return;
  }
  engine::CancelScheduled(*this, "HapticStep");
  _hapticCount = 0;
}

void PuzzleSuccesView::OnContinueButton() {
  const engine::GroupAlpha* delayed = _delayedCanvas.Get();
  if (delayed && delayed->alpha > 0.9f) SuccessView::OnContinueButton();
}

void PuzzleSuccesView::PlayParticles() {
  for (auto& effect : _winParticles) {
    if (effect) effect->Play();
  }
}
