// The game's main menu: the level's title, the tap-to-play prompt, the side and incremental button
// groups that fade in after a delay, the shop's entry with its notification dot, and the gallery.
//
//   when                          what happens
//   Show (a fade, or any show     the show time is taken (unscaled); the prompt fades in after
//   in the scene's first 0.1 s)   _minSkipDuration; the groups fade in after their delays
//   Show, instant, later          the groups fade in again; the show time and the prompt stay
//   a group under half faded in   its buttons take no taps (a tap there plays)
//   OnPlayLevel                   ignored until _minSkipDuration has passed since the show time,
//                                 then the base menu's start (set up, shop closed)
//   Hide (a fade)                 the menu stops taking input; the shop button slides 256 units
//                                 right over 0.35 s, then the menu fades out; an instant hide is
//                                 at once
//   every physics step            the store's dot: lit when the cheapest coin item is affordable;
//                                 the menu's no-ads button stays hidden
//
// Unscaled time throughout, so the menu behaves while the game stands at time scale 0.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "core/MainMenuView.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"

class Gallery;

class CustomizableMainMenuView : public MainMenuView {
 public:
  float _minSkipDuration = 0.5f;
  bool _showSideButtonsGroup = false;
  engine::Ref<engine::GroupAlpha> _sideButtonsGroup;
  float _sideButtonsGroupDelayBefore = 2.f;
  float _sideButtonsGroupApparitionDuration = 0.5f;
  bool _storeComingSoon = false;
  engine::Ref<engine::SceneObject> _storeComingSoonObject;
  engine::Ref<engine::SceneObject> _storeNotifObject;
  engine::Ref<engine::Button> _noAdsButton;
  engine::Ref<engine::Button> _shopButton;
  bool _showIncrementalButtonsGroup = false;
  engine::Ref<engine::GroupAlpha> _incrementalButtonsGroup;
  float _incrementalButtonsGroupDelayBefore = 2.f;
  float _incrementalButtonsGroupApparitionDuration = 0.5f;
  bool _showGalleryButtonsGroup = false;
  engine::Ref<Gallery> _gallery;

  void Show(bool _IsInstant) override;
  void Hide(bool _IsInstant) override;
  void OnPlayLevel() override;
  void HandleOnLevelReady() override;
  // Opens the shop over the menu, which hides at once.
  virtual void ShowShop();

  bool StoreNotif() const { return _storeNotif; }
  double ShowTime() const { return _showTime; }

 protected:
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void RevealGroup(engine::GroupAlpha* group, bool shown, float delay, float duration);
  void PutShopButtonBack();
  void SetTakesInput(bool takes);
  std::string TitleText(int level) const;

  bool _storeNotif = false;
  double _showTime = 0.0;
  // Where the shop button rests, taken when it first slides out, so repeated hides never push it
  // further and a later show brings it back.
  std::optional<glm::vec2> _shopButtonHome;
  std::optional<float> _promptPanelAlpha;  // the prompt's backing as built
  engine::Tween _shopSlide;
};
