// The coin flight: up to 25 coin images spring out of this object, scatter for a moment, then fly
// one by one (the newest first, one a frame) to the coin counter's icon and vanish there. It never
// touches the balance unless AddCoinOnDestroy is set: the result screens bank their reward
// themselves, and the counter rolls by itself.
//
//   time (scale 1)          what happens
//   PlayAnim(n)             min(n, 25) coins appear here and scatter within RandomSpawnDistance
//                           over ScatteringDuration (unscaled: they move while the game is paused)
//   + ScatteringDuration    LaunchTranslation: the coins leave, coin i flying
//                           TranslateMinDuration + 0.01 i seconds to _endTargetPos
//   each arrival            the coin is destroyed (its wait is scaled time), the landing sound
//                           plays (at most once every kLandSoundGap seconds)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "engine/ui/LayoutRectangle.h"

class CoinsTranslateAnim : public engine::Component {
 public:
  static constexpr int kMaxCoins = 25;
  static constexpr const char* kLandSound = "coins";
  static constexpr double kLandSoundGap = 0.12;  // seconds, unscaled

  // One coin image: a UI element with a LayoutRectangle, copied under this object.
  std::shared_ptr<const engine::ObjectTemplate> _coinImage;
  // Where the coins go, anywhere in the UI (the counter's icon).
  engine::Ref<engine::LayoutRectangle> _endPos;
  // A helper under this object, moved onto _endPos before each flight: its anchored position is
  // the coins' target.
  engine::Ref<engine::LayoutRectangle> _endTargetPos;
  float ScatteringDuration = 0.3f;
  float TranslateMinDuration = 0.3f;
  bool AddCoinOnDestroy = false;
  std::int32_t CurrencyPerCoin = 5;
  std::int32_t RandomSpawnDistance = 150;       // UI units, half the side of the scatter square
  engine::Ref<engine::AudioSource> _landSound;  // may be unset

  // Returns at once; the flight runs on its own. Nothing is spawned for amount <= 0.
  void PlayAnim(int amount);
  void LaunchTranslation();

  // Coins spawned and not yet landed, and those still waiting to leave.
  int CoinsAlive() const;
  int CoinsWaiting() const { return static_cast<int>(coinRectangles.size()); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine TranslateWithDelay();
  engine::Routine DestroyWithDelay(engine::Ref<engine::SceneObject> coin, float seconds);
  void MoveTargetOntoEnd();

  engine::Random rdm{engine::Random::Shared().NextBits()};
  std::vector<engine::Ref<engine::LayoutRectangle>> coinRectangles;
  std::vector<engine::Ref<engine::SceneObject>> m_Alive;
  double m_LastLandSound = -1.0;
};
