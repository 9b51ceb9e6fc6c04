// A simpler success screen: one group revealed late (continue button included), a nice word and
// an emoji chosen by the level number, win particles, and a burst of light haptics.
#pragma once

#include <string>
#include <vector>

#include "core/SuccessView.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class PuzzleSuccesView : public SuccessView {
 public:
  bool _playParticles = false;
  float _particlesDelay = 0.f;
  std::vector<engine::Ref<engine::ParticleEffect>> _winParticles;
  engine::Ref<engine::Label> _levelCompletedLabel;
  engine::Ref<engine::Label> _niceWordLabel;
  std::vector<std::string> _niceWords = {"GROOVY", "NICE!"};
  std::string _levelCompletedPrefix = "LEVEL ";
  std::string _levelCompletedSufix = " COMPLETED";
  engine::Ref<engine::GroupAlpha> _delayedCanvas;
  float _delayBeforeUIs = 2.f;
  float _delayApparitionDuration = 0.5f;
  std::vector<engine::Ref<engine::Image>> _emojis;

  void Show(bool _IsInstant) override;
  // Ignored until the delayed group is nearly visible.
  void OnContinueButton() override;
  void PlayParticles();

 private:
  void HapticStep();

  std::int32_t _hapticCount = 0;
};
