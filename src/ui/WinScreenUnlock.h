// The success screen's second panel: a gauge that fills with every win towards the next item of
// the inventory's win-screen list, revealed in the item's picture as it fills.
//
//   at a win (Setup)             the gauge gains fillIncrementPerLevel %; the button reads
//                                "+ 20%" (not full), "Unlock" (full) or "Keep it" (full, and the
//                                item is the one being tasted)
//   video watched                the gauge gains fillIncrementPerRV % at once; past 100 % the
//                                item is unlocked and selected, the effect shows; CONTINUE shows
//   video failed or closed       nothing changes, the video button stays
//   Continue with a full gauge   no taste under way: the item is lent for one level (a taste);
//                                a taste under way: the item worn before it comes back
//   Continue, gauge not full     nothing more
// Progress lives in the store, per item index:
//   "CurrentWinscreenObject"          where the search for the next item starts
//   "WinscreenObjectRatio_" + index   float, 0.1 per 10 %, only grows
//   "tasting_skin"                    index of the item lent, -1 when none
//   "skin_before_tasting"             label of the "ball" item worn before the taste
// "allow_taste" (non-zero: no tastes, none undone) and "cannon_mode" (positive: a taste under way
// is cancelled at the next win, none starts) are switches read here and written by nobody.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "collection/ItemObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class CustomizableSuccesView;

class WinScreenUnlock : public engine::Component {
 public:
  static constexpr const char* kTasteItemType = "ball";
  static constexpr const char* kProgressionPlacement = "WinScreenUnlockRewardProgression";
  static constexpr const char* kUnlockPlacement = "WinScreenUnlockReward";
  static constexpr const char* kTastedPlacement = "WinScreenTastedUnlockReward";

  std::int32_t fillIncrementPerLevel = 10;  // percent
  std::int32_t fillIncrementPerRV = 20;     // percent
  engine::Ref<engine::Image> jauge_fill;
  engine::Ref<engine::Image> thumbnail_fill;
  engine::Ref<engine::Image> thumbnail_bg;
  engine::Ref<engine::Label> jaugeText;
  engine::Ref<engine::Label> buttonText;
  engine::Ref<engine::SceneObject> rvGroup;
  engine::Ref<engine::SceneObject> continueGroup;
  engine::Ref<engine::SceneObject> fx;
  engine::Ref<engine::Label> EnjoyThisSkinLabel;

  // The index of the next item to offer, or -1 (then the success screen has no second panel).
  int GetNextObjectIndex() const;
  // This win's panel: the gauge grows by the level's gain.
  void Setup();
  void RV_ButtonClicked();
  void GetReward_RVSeen();
  void Continue();

  // --- read by tests and the autoplayer ---
  int ShownItemIndex() const { return _shownItemIndex; }
  float CurrentUnlockRatio() const { return _currentUnlockRatio; }
  bool Tasting() const { return _tasting; }

  // "WinscreenObjectRatio_" + index.
  static std::string RatioKey(int index);
  // The gauge's text: the whole percent of `ratio` (full shows "100%").
  static std::string Percent(float ratio);

 private:
  void HandleWinScreenUnlockReward(bool success);
  float StoredRatio() const;
  void TweenFills(float from, float to, float seconds);

  std::shared_ptr<ItemObject> _shownItem;
  std::int32_t _shownItemIndex = -1;
  float _currentUnlockRatio = 0.f;
  bool _tasting = false;
  // Continue has left with this panel: a second tap must not start and end a taste at once.
  bool m_Continued = false;
};
