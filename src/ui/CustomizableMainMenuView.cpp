/*
 * Runs the menu's timed reveal and its delayed exit. Show zeroes the group alphas, calls off a
 * running slide, starts the fades and then hands over to the base menu; OnFrame turns each group's
 * alpha into whether it takes taps. A fading Hide slides the shop button first and reaches the
 * base hide from the tween's completion, so a playing _shopSlide means a hide is still to come.
 * Show's _showTime gates OnPlayLevel.
 */
#include "ui/CustomizableMainMenuView.h"

#include <string>

#include "collection/Gallery.h"
#include "collection/InventoryManager.h"
#include "collection/ShopView.h"
#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "monetisation/NoAdsManager.h"

namespace {

constexpr float kShopSlideUnits = 256.f;
constexpr float kShopSlideSeconds = 0.35f;
constexpr float kPromptFadeSeconds = 0.2f;
// Shows in the scene's first moments are the scene's own start, instant or not.
constexpr double kSceneStartSeconds = 0.1;

// Does nothing when the object's own flag already matches, so a caller that runs every physics
// step does not switch it over and over.
void SetActive(engine::SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

void CustomizableMainMenuView::Show(bool _IsInstant) {
  engine::Host& host = engine::Host::Current();
  const engine::Clock& clock = host.Time();
  if (engine::GroupAlpha* side = _sideButtonsGroup.Get()) side->alpha = 0.f;
  if (engine::GroupAlpha* incremental = _incrementalButtonsGroup.Get()) incremental->alpha = 0.f;
  // Comes before the rest of the show: a slide left running would complete later and hide the menu
  // that is being shown.
  PutShopButtonBack();

  if (!_IsInstant || clock.TimeSinceSceneLoad() < kSceneStartSeconds) {
    _showTime = clock.UnscaledTime();
    if (engine::SceneObject* tap = m_TapToPlay.Get()) {
      if (engine::Label* prompt = tap->GetComponentInChildren<engine::Label>()) {
        // An earlier fade must go first, or two tweens would write the same alpha.
        host.Tweens().Kill(*prompt);
        prompt->color.a = 0.f;
        engine::LabelAlphaTo(host.Tweens(), *prompt, 1.f, kPromptFadeSeconds)
            .SetDelay(_minSkipDuration)
            .SetUnscaled();
      }
      // The prompt's backing, when it has one, comes in with it.
      if (engine::Image* panel = tap->GetComponent<engine::Image>()) {
        // Read once, before the alpha is zeroed. On a later show the panel may be halfway through
        // a fade, and reading it then would make that the new target.
        if (!_promptPanelAlpha) _promptPanelAlpha = panel->color.a;
        host.Tweens().Kill(*panel);
        panel->color.a = 0.f;
        engine::ImageAlphaTo(host.Tweens(), *panel, *_promptPanelAlpha, kPromptFadeSeconds)
            .SetDelay(_minSkipDuration)
            .SetUnscaled();
      }
    }
  }

  if (engine::Button* noAds = _noAdsButton.Get()) SetActive(&noAds->Object(), false);
  GameManager* game = m_GameManager.Get();
  const int level = game ? game->CurrentLevel() : 0;

  RevealGroup(_sideButtonsGroup.Get(), _showSideButtonsGroup, _sideButtonsGroupDelayBefore,
              _sideButtonsGroupApparitionDuration);
  if (_showSideButtonsGroup) {
    SetActive(_storeComingSoonObject.Get(), _storeComingSoon);
    SetActive(_storeNotifObject.Get(), _storeNotif);
  }
  RevealGroup(_incrementalButtonsGroup.Get(), _showIncrementalButtonsGroup,
              _incrementalButtonsGroupDelayBefore, _incrementalButtonsGroupApparitionDuration);
  if (Gallery* gallery = _gallery.Get()) SetActive(&gallery->Object(), _showGalleryButtonsGroup);

  MainMenuView::Show(_IsInstant);

  engine::Label* title = m_Level.Get();
  // Done after the base Show, so these settings have the last word on the title, the prompt and
  // the play collider.
  if (_showGalleryButtonsGroup) {
    if (title) title->SetEnabled(false);
    SetActive(m_TapToPlay.Get(), false);
    SetActive(m_PlayCollider.Get(), false);
  } else if (title) {
    title->text = TitleText(level);
  }
}

void CustomizableMainMenuView::HandleOnLevelReady() {
  engine::Label* title = m_Level.Get();
  if (!title || _showGalleryButtonsGroup) return;
  const GameManager* game = m_GameManager.Get();
  title->text = TitleText(game ? game->CurrentLevel() : 0);
}

// A level replayed from the gallery is shown as itself, not as the saved level it interrupts.
std::string CustomizableMainMenuView::TitleText(int level) const {
  const GameManager* game = m_GameManager.Get();
  if (game && game->IsBonusLevel()) return "BONUS LEVEL";
  // A LaunchedLevel of -1 stands for no launched level. With a launched level of 2 and a saved
  // level of 7 the title ends in 3; with -1 it ends in 8.
  const int shown = game && game->LaunchedLevel() != -1 ? game->LaunchedLevel() : level;
  return m_LevelPrefix + std::to_string(shown + 1);
}

// Counts on Show having set the alpha to 0, since the fade runs from the current alpha to 1. A
// group that is not shown is switched off as a whole, so it needs no fade.
void CustomizableMainMenuView::RevealGroup(engine::GroupAlpha* group, bool shown, float delay,
                                           float duration) {
  if (!group) return;
  if (!shown) {
    SetActive(&group->Object(), false);
    return;
  }
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  tweens.Kill(*group);
  engine::FadeGroupAlpha(tweens, *group, 1.f, duration).SetDelay(delay).SetUnscaled();
}

// A group's buttons take taps only once it is half in: until then a tap there is a tap to play,
// not a press on a button the player cannot see yet.
void CustomizableMainMenuView::OnFrame() {
  MainMenuView::OnFrame();
  for (engine::GroupAlpha* group : {_sideButtonsGroup.Get(), _incrementalButtonsGroup.Get()}) {
    if (!group) continue;
    // Taken from the alpha and not from the tween, so Show's reset to 0 closes the group again at
    // the next frame without a call of its own.
    const bool shown = group->alpha >= 0.5f;
    group->interactable = shown;
    group->blocksInput = shown;
  }
}

void CustomizableMainMenuView::OnPlayLevel() {
  const double now = engine::Time().UnscaledTime();
  // The limit itself is still too early: with the default 0.5 s and a show at 10.0, a tap at 10.5
  // is dropped and one at 10.6 starts the level.
  if (now - _showTime <= _minSkipDuration) return;
  engine::Log::Info("unscaledTime : " + std::to_string(now) + ",_minSkipDuration " +
                    std::to_string(_minSkipDuration));
  MainMenuView::OnPlayLevel();
}

void CustomizableMainMenuView::Hide(bool _IsInstant) {
  engine::Button* shop = _shopButton.Get();
  engine::LayoutRectangle* rect = shop ? shop->GetComponent<engine::LayoutRectangle>() : nullptr;
  if (_IsInstant || !rect) {
    // An instant hide overtakes a slide in progress; the slide is killed so that its completion
    // does not hide the menu a second time.
    _shopSlide.Kill();
    MainMenuView::Hide(_IsInstant);
    return;
  }
  if (!m_IsDisplayed && !m_IsFading) return;  // nothing to hide: the button stays where it is
  if (!_shopButtonHome) _shopButtonHome = rect->anchoredPosition;
  _shopSlide.Kill();
  // The menu is on its way out: while the button slides it must not take the first touches of
  // the level (a breath held at once would land on the play area instead).
  SetTakesInput(false);
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  // The target is counted from the resting place, not from where the button is now: with a home x
  // of 40 the slide ends at 296 even when it starts halfway.
  _shopSlide =
      engine::AnchoredPositionTo(tweens, *rect, *_shopButtonHome + glm::vec2(kShopSlideUnits, 0.f),
                                 kShopSlideSeconds)
          .OnComplete([menu = engine::Ref<CustomizableMainMenuView>(*this)] {
            // Names the base Hide outright, because the override would start another slide. The
            // Ref is tested since the menu may be gone by the time the slide ends.
            if (menu) menu->MainMenuView::Hide(false);
          });
}

void CustomizableMainMenuView::SetTakesInput(bool takes) {
  if (engine::GroupAlpha* group = m_ViewGroup.Get()) {
    group->interactable = takes;
    group->blocksInput = takes;
  }
}

void CustomizableMainMenuView::PutShopButtonBack() {
  if (_shopSlide.IsPlaying()) {
    _shopSlide.Kill();
    // Gives back the input that Hide took away. A menu that is fading or not displayed keeps its
    // input as it is.
    if (m_IsDisplayed && !m_IsFading) SetTakesInput(true);  // the hide it led to is called off
  }
  // No home has been taken until the first sliding hide, and until then the button has not been
  // moved from here.
  if (!_shopButtonHome) return;
  if (engine::Button* shop = _shopButton.Get()) {
    if (auto* rect = shop->GetComponent<engine::LayoutRectangle>())
      rect->anchoredPosition = *_shopButtonHome;
  }
}

void CustomizableMainMenuView::ShowShop() {
  if (ShopView* shop = ShopView::Instance()) shop->Show();
  Hide(true);
}

void CustomizableMainMenuView::OnPhysicsStep() {
  const InventoryManager* inventory = InventoryManager::Instance();
  const InventoryManager::Item cheapest = inventory ? inventory->GetCheapestItem() : nullptr;
  GameManager* game = m_GameManager.Get();
  // An exact match is enough: a price of 100 lights the dot at 100 coins. Without an inventory, an
  // item or a manager it stays dark.
  _storeNotif = cheapest && game && game->Currency() >= cheapest->price;
  SetActive(_storeNotifObject.Get(), _storeNotif);
  const NoAdsManager* offer = NoAdsManager::Instance();
  const char* key =
      offer && offer->UsePremiumOffer() ? NoAdsManager::kNoAdsPremiumKey : NoAdsManager::kNoAdsKey;
  if (engine::Host::Current().Store().GetInt(key, 0) == 1) {
    if (engine::Button* noAds = _noAdsButton.Get()) SetActive(&noAds->Object(), false);
  }
}
