#include "app/Autoplayer.h"
#include "ui/PauseView.h"
#include "ui/SettingsView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/InputFeed.h"
#include "app/ObjectScreenPosition.h"
#include "camera/MainCamera.h"
#include "collection/Gallery.h"
#include "collection/InventoryManager.h"
#include "collection/ShopView.h"
#include "content/steps/Placement.h"
#include "core/FailureView.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "core/SuccessView.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/breath/BreathManager.h"
#include "gameplay/heart/GraphCreator.h"
#include "gameplay/interactables/TapDoor.h"
#include "gameplay/placement/CarArea.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"
#include "gameplay/placement/RagdollValidationArea.h"
#include "monetisation/NoAdsManager.h"
#include "monetisation/StandInVideoView.h"
#include "ui/AlternativeSecondWinScreen.h"
#include "ui/CustomizableFailureView.h"
#include "ui/CustomizableMainMenuView.h"
#include "ui/CustomizableSuccesView.h"
#include "ui/RV_FortuneWheel.h"
#include "ui/WinScreenUnlock.h"

namespace app {
namespace {

constexpr const char* kSource = "autoplay";

// Where a tap on the object lands: the same place the input script would tap it.
std::optional<glm::vec2> CentreOf(const engine::SceneObject& object) {
  return DefaultScreenPosition(object);
}

// A view a player can act on: shown, not fading, taking input.
template <class TView>
TView* ShownView() {
  TView* view = TView::Instance();
  return view && view->IsDisplayed() && !view->IsFading() ? view : nullptr;
}

// The first active object called `name` at or under `root`.
const engine::SceneObject* FindNamed(const engine::SceneObject& root, const std::string& name) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (root.Name() == name) return &root;
  for (const engine::SceneObject* child : root.Children()) {
    if (const engine::SceneObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// The first button under `root` that a tap would press.
const engine::Button* FirstButton(const engine::SceneObject& root) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (const auto* b = root.GetComponent<engine::Button>(); b && b->IsInteractable()) return b;
  for (const engine::SceneObject* child : root.Children()) {
    if (const engine::Button* b = FirstButton(*child)) return b;
  }
  return nullptr;
}

// Points below are given on the 1080 x 1920 reference screen and land at the same place of the
// screen the game runs on (a window is often half that).
glm::vec2 OnScreen(glm::vec2 reference) {
  const engine::Camera* camera = engine::Camera::Main();
  const glm::vec2 size = camera ? camera->ScreenSize() : glm::vec2(1080.f, 1920.f);
  return reference * size / glm::vec2(1080.f, 1920.f);
}

// Strip units from the cursor within which a marker is tapped; the hit window is 64 either side.
constexpr float kCompressLead = 20.f;

// The middle of the heart monitor: a touch there presses no button.
glm::vec2 MonitorPoint(const GraphCreator& monitor) {
  if (std::optional<glm::vec2> at = CentreOf(monitor.Object())) return *at;
  return OnScreen({540.f, 384.f});
}

// A dragged limb is held at its target this long before the finger lifts, and the next drag
// waits this long: the body settles.
constexpr double kDragHoldSeconds = 0.6;
constexpr double kDragPauseSeconds = 0.3;

const engine::SceneObject* FindChild(const engine::SceneObject& parent, std::string_view name) {
  for (const engine::SceneObject* child : parent.Children())
    if (child->Name() == name) return child;
  return nullptr;
}

// The wheel: degrees kept from a sector's edges when stopping the needle in it, and how long a
// player waits for the best sector before taking what comes.
constexpr float kWheelMargin = 5.f;
constexpr double kWheelPatience = 4.0;

// Where the player holds for a breath: mid-screen, clear of the buttons.
constexpr glm::vec2 kBreathPoint{540.f, 700.f};
constexpr float kFullBreath = 1.05f;

// No camera blend under way: what the player sees stands still.
bool CameraSettled() {
  const MainCamera* main = MainCamera::Instance();
  const engine::CameraBrain* brain = main ? main->m_VirtualCameraSystem.Get() : nullptr;
  return !brain || !brain->IsBlending();
}

bool PanelOpen() {
  const PauseView* pause = PauseView::Instance();
  const SettingsView* settings = SettingsView::Instance();
  return (pause && pause->IsPaused()) || (settings && settings->IsOpen());
}

GameState CurrentState() {
  const GlobalStateManager* state = GlobalStateManager::Instance();
  return state ? state->CurrentGameState() : GameState::MAIN_MENU;
}

}  // namespace

void Autoplayer::BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock,
                             InputFeed& feed) {
  m_Scenes = &scenes;
  m_Feed = &feed;
  m_Now = clock.UnscaledTime();
  switch (m_Owner) {
    case Skill::Tap:
      Release(m_DrumPause ? kDrumSeconds - (m_Now - m_LastPress) : kPauseSeconds);
      m_DrumPause = false;
      return;
    case Skill::Breathe:
      KeepBreathing();
      return;
    case Skill::Drag:
      KeepDragging();
      return;
    case Skill::Scroll:
      KeepScrolling();
      return;
    case Skill::None:
      break;
  }
  if (m_Now < m_ReadyAt) return;
  // The pause or settings panel is up: whoever opened it (a script, a person) closes it.
  if (PanelOpen()) return;
  if (WatchVideo() || OfferOpen()) return;
  if (VisitShop()) return;
  if (StartFromGallery()) return;
  if (TapToPlay()) return;
  if (PressContinue()) return;
  if (CurrentState() != GameState::GAME) return;
  if (m_Style == Style::Rough && (RoughDoor() || RoughCompress() || RoughDrag())) return;
  if (OpenDoor()) return;
  if (Drag()) return;
  if (Compress()) return;
  Breathe();
}

bool Autoplayer::WatchVideo() {
  const StandInVideoView* video = m_Scenes->FindFirst<StandInVideoView>();
  if (!video || !video->IsShown()) return false;
  if (m_AcceptOffers) return true;  // the reward comes when the countdown runs out
  const engine::Button* close = video->CloseButton.Get();
  if (close && close->Object().ActiveInHierarchy()) {
    if (const std::optional<glm::vec2> at = CentreOf(close->Object())) Tap(*at);
  }
  return true;
}

bool Autoplayer::OfferOpen() {
  const NoAdsManager* offer = m_Scenes->FindFirst<NoAdsManager>();
  if (!offer || !offer->IsOpen()) return false;
  // It buys nothing with money: it closes the pop-up, as a player who does not want it would.
  const engine::SceneObject* close = FindNamed(offer->Object(), "NoAdsCloseButton");
  if (const std::optional<glm::vec2> at = close ? CentreOf(*close) : std::nullopt) Tap(*at);
  return true;
}

bool Autoplayer::VisitShop() {
  ShopView* shop = ShopView::Instance();
  const InventoryManager* inventory = InventoryManager::Instance();
  GameManager* game = GameManager::Instance();
  if (!m_AfterWin || !m_AcceptOffers || !shop || !inventory || !game ||
      CurrentState() != GameState::MAIN_MENU) {
    return false;
  }
  // The item chosen as the shop opens; one item a visit.
  if (!shop->Opened()) {
    const std::shared_ptr<ItemObject> cheapest = inventory->GetCheapestItem();
    MainMenuView* menu = ShownView<MainMenuView>();
    if (!menu || !game->IsLevelSetup()) return false;
    const bool affordable = cheapest && game->Currency() >= cheapest->price;
    const engine::SceneObject* button =
        affordable ? FindNamed(menu->Object(), "ShopButton") : nullptr;
    const std::optional<glm::vec2> at = button ? CentreOf(*button) : std::nullopt;
    if (!at) {
      m_AfterWin = false;  // nothing to buy (or no way in): play on
      return false;
    }
    if (engine::GroupAlpha::AlphaAt(*button) < 1.f) return true;  // wait until it has faded in
    m_ShopTarget = cheapest;
    Tap(*at);
    return true;
  }
  const std::shared_ptr<ItemObject> cheapest = m_ShopTarget.lock();
  const bool affordable = cheapest && !inventory->ItemIsUnlocked(*cheapest);
  const engine::SceneObject* target = nullptr;
  if (affordable) {
    // The cell's tab first, then the cell itself.
    const auto& categories = shop->Categories();
    const auto category =
        std::find(categories.begin(), categories.end(), cheapest->galleryCategory);
    const int tab = static_cast<int>(category - categories.begin());
    if (category != categories.end() && shop->SelectedTab() != tab) {
      target = FindNamed(shop->Object(), "Tab" + std::to_string(tab));
    } else {
      target = FindNamed(shop->Object(), "Cell_" + cheapest->label);
      if (target && ScrollIntoSight(*target)) return true;
    }
  } else {
    target = FindNamed(shop->Object(), "CloseButton");
    m_AfterWin = false;
    m_ShopTarget.reset();
  }
  const std::optional<glm::vec2> at = target ? CentreOf(*target) : std::nullopt;
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::StartFromGallery() {
  if (m_GalleryLevel < 0 || CurrentState() != GameState::MAIN_MENU) return false;
  const GameManager* game = GameManager::Instance();
  if (game && game->LaunchedLevel() == m_GalleryLevel) {
    m_GalleryLevel = -1;  // it is under way: play on from here
    return false;
  }
  auto* menu = dynamic_cast<CustomizableMainMenuView*>(ShownView<MainMenuView>());
  Gallery* gallery = menu ? menu->_gallery.Get() : nullptr;
  if (!game || !game->IsLevelSetup() || !gallery) return false;
  if (m_GalleryLevel >= static_cast<int>(gallery->_levels.size())) {
    m_GalleryLevel = -1;  // the gallery has no such level: play on
    return false;
  }
  // The gallery opens from the menu's LEVELS button, once that has faded in.
  if (!gallery->Object().ActiveInHierarchy()) {
    const engine::SceneObject* button = FindNamed(menu->Object(), "GalleryButton");
    if (!button || engine::GroupAlpha::AlphaAt(*button) < 1.f) return true;
    if (const std::optional<glm::vec2> at = CentreOf(*button)) Tap(*at);
    return true;
  }
  if (gallery->Tiles().empty() || gallery->WorldSwitching() != 0) return true;
  // Its page, by the arrows.
  const int page = gallery->WorldOf(m_GalleryLevel);
  if (page != gallery->CurrentWorld()) {
    const engine::SceneObject* arrow =
        FindNamed(gallery->Object(), page > gallery->CurrentWorld() ? "ArrowRight" : "ArrowLeft");
    if (const std::optional<glm::vec2> at = arrow ? CentreOf(*arrow) : std::nullopt) Tap(*at);
    return true;
  }
  const GalleryLevel* tile = gallery->Tiles()[static_cast<std::size_t>(m_GalleryLevel)].Get();
  if (!tile || !tile->GetComponent<engine::Button>()) {
    m_GalleryLevel = -1;  // locked: play on
    return false;
  }
  // A locked bonus level wants a video first; without offers the player gives up on it.
  const bool bonus = gallery->_levels[static_cast<std::size_t>(m_GalleryLevel)]->isBonus;
  if (bonus && !gallery->IsBonusLevelOpen(m_GalleryLevel) && !m_AcceptOffers) {
    m_GalleryLevel = -1;
    if (const engine::SceneObject* close = FindNamed(gallery->Object(), "GalleryClose"))
      if (const std::optional<glm::vec2> at = CentreOf(*close)) Tap(*at);
    return true;
  }
  if (const std::optional<glm::vec2> at = CentreOf(tile->Object())) Tap(*at);
  return true;
}

bool Autoplayer::TapToPlay() {
  const GameManager* game = GameManager::Instance();
  MainMenuView* menu = ShownView<MainMenuView>();
  if (CurrentState() != GameState::MAIN_MENU || !game || !game->IsLevelSetup() || !menu ||
      !menu->m_PlayCollider) {
    return false;
  }
  const std::optional<glm::vec2> at = CentreOf(*menu->m_PlayCollider);
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::PressContinue() {
  const engine::Component* view = nullptr;
  if (CurrentState() == GameState::SUCCESS) {
    view = ShownView<SuccessView>();
    if (view) m_AfterWin = true;
    if (auto* screen = dynamic_cast<CustomizableSuccesView*>(SuccessView::Instance()))
      return view && ContinueFromSuccess(*screen);
  }
  if (CurrentState() == GameState::FAILURE) {
    view = ShownView<FailureView>();
    if (auto* screen = dynamic_cast<CustomizableFailureView*>(FailureView::Instance()))
      return view && ContinueFromFailure(*screen);
  }
  if (!view) return false;
  const engine::Button* button = FirstButton(view->Object());
  if (!button) return false;
  const std::optional<glm::vec2> at = CentreOf(button->Object());
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::TapButtonIn(const engine::GroupAlpha* group) {
  // Only a button the player can see: its group fully faded in.
  if (!group || group->alpha < 1.f || !group->Object().ActiveInHierarchy()) return false;
  const engine::Button* button = FirstButton(group->Object());
  if (!button) return false;
  const std::optional<glm::vec2> at = CentreOf(button->Object());
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::SkipRevealOnce(const engine::SceneObject* collider) {
  if (m_Style != Style::Rough || !collider || !collider->ActiveInHierarchy() ||
      m_RevealSkipped.Get() == collider)
    return false;
  const std::optional<glm::vec2> at = CentreOf(*collider);
  if (!at) return false;
  m_RevealSkipped = const_cast<engine::SceneObject*>(collider);
  Tap(*at);
  return true;
}

bool Autoplayer::ContinueFromSuccess(CustomizableSuccesView& screen) {
  // The impatient player taps through the reveal once; both then wait for the coins to land in
  // the balance before they go on.
  if (SkipRevealOnce(screen._skipAnimationsCollider.Get())) return true;
  if (screen.SecondPanelShown()) {
    if (AlternativeSecondWinScreen* offer = screen.AlternativeScreen()) return BonusOffer(*offer);
    WinScreenUnlock* unlock = screen._winScreenUnlock.Get();
    return unlock && UnlockPanel(screen, *unlock);
  }
  if (!screen.RewardBanked()) return false;
  RV_FortuneWheel* wheel = screen._fortuneWheel.Get();
  if (screen._showFortuneWheel && wheel && wheel->Object().ActiveInHierarchy())
    return SpinWheel(screen, *wheel);
  return TapButtonIn(screen._continueButtonGroup.Get());
}

bool Autoplayer::TapNamed(const engine::SceneObject& root, const std::string& name) {
  const engine::SceneObject* target = FindNamed(root, name);
  const std::optional<glm::vec2> at = target ? CentreOf(*target) : std::nullopt;
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::SpinWheel(CustomizableSuccesView& screen, RV_FortuneWheel& wheel) {
  const engine::GroupAlpha* group = screen._RewardGroup.Get();
  if (m_Style == Style::Rough && group && group->alpha < 1.f &&
      m_WheelTappedEarly.Get() != &wheel) {
    // Where the video button will be, before it can be seen.
    m_WheelTappedEarly = &wheel;
    return TapNamed(wheel.Object(), "WheelVideoButton");
  }
  if (!group || group->alpha < 1.f) return false;
  if (m_AcceptOffers && !wheel.ButtonAccepted() && m_WheelVideoAsked.Get() != &wheel) {
    // Stops the needle well inside the best sector, or after kWheelPatience at worst. The needle
    // stops a frame after the press (a few degrees on): hence the margin either side.
    if (m_WheelShown.Get() != &wheel) {
      m_WheelShown = &wheel;
      m_WheelShownAt = m_Now;
    }
    const engine::LayoutRectangle* needle = wheel.arrowRectangle.Get();
    const float z = needle ? needle->Object().GetTransform().LocalEulerAngles().z : 0.f;
    const auto under = [&wheel](float degrees) {
      return wheel.MultiplierAt(std::fmod(degrees + 720.f, 360.f));
    };
    const std::int32_t best = std::max({wheel.multiplicator_1, wheel.multiplicator_2,
                                        wheel.multiplicator_3, wheel.multiplicator_4});
    const bool onBest = under(z - kWheelMargin) == best && under(z + kWheelMargin) == best;
    if (!onBest && m_Now - m_WheelShownAt < kWheelPatience) return false;
    m_WheelVideoAsked = &wheel;
    return TapNamed(wheel.Object(), "WheelVideoButton");
  }
  // Paid: the wheel banks and goes on by itself; the regular button again only if it did not.
  if (wheel.RewardGiven() && !screen.RewardBanked()) return false;
  return TapNamed(wheel.Object(), "WheelRegularButton");
}

bool Autoplayer::UnlockPanel(CustomizableSuccesView& screen, WinScreenUnlock& unlock) {
  const engine::GroupAlpha* panel = screen._secondPanelGroup.Get();
  if (!panel || panel->alpha < 1.f) return false;
  if (const engine::SceneObject* next = unlock.continueGroup.Get();
      next && next->ActiveInHierarchy())
    return TapNamed(*next, "ContinueButton");
  const engine::SceneObject* rv = unlock.rvGroup.Get();
  if (!rv || !rv->ActiveInHierarchy()) return false;
  if (m_AcceptOffers && m_UnlockVideoAsked.Get() != &unlock) {
    m_UnlockVideoAsked = &unlock;
    return TapNamed(*rv, "UnlockVideoButton");
  }
  const engine::GroupAlpha* late = screen._delayedRVGroup_panel2.Get();
  if (!late || late->alpha < 1.f) return false;
  return TapNamed(late->Object(), late->Object().Name());
}

bool Autoplayer::BonusOffer(AlternativeSecondWinScreen& offer) {
  const auto* group = offer.Object().GetComponent<engine::GroupAlpha>();
  if (!offer.IsShown() || !group || group->alpha < 1.f) return false;
  if (m_AcceptOffers && !offer.Done() && m_BonusVideoAsked.Get() != &offer) {
    m_BonusVideoAsked = &offer;
    return TapNamed(offer.Object(), "PlayBonusButton");
  }
  return TapNamed(offer.Object(), "NoThanks");
}

bool Autoplayer::ContinueFromFailure(CustomizableFailureView& screen) {
  if (SkipRevealOnce(screen._skipAnimationsCollider.Get())) return true;
  const engine::GroupAlpha* header = screen._HeaderGroup.Get();
  if (screen._showHeaderGroup && header && header->alpha <= 0.9f) return false;
  if (!screen.RewardBanked()) return false;
  return TapButtonIn(screen._continueButtonGroup.Get());
}

bool Autoplayer::OpenDoor() {
  const TapDoor* door = m_Scenes->FindFirst<TapDoor>();
  if (!door || door->IsDone() || !door->Step || !door->Step->Started()) return false;
  // Wait for the camera to settle on the door, as a person would.
  if (!CameraSettled()) return false;
  const engine::Collider* collider = door->Object().GetComponent<engine::Collider>();
  if (!collider || !collider->IsActiveAndEnabled()) return false;
  const std::optional<glm::vec2> at =
      WorldScreenPosition(door->GetTransform().TransformPoint(collider->centre));
  if (!at) return false;
  Tap(*at);
  return true;
}

bool Autoplayer::Drag() {
  const DragRagdollRaycasterStep* step = m_Scenes->FindFirst<DragRagdollRaycasterStep>();
  if (!step || !step->IsActive() || !CameraSettled()) return false;
  const std::vector<engine::Ref<RagdollControlPoint>>& handles = step->Handles();
  const bool phaseTwo = step->SwitchedCamera();
  const CarArea* car = phaseTwo ? nullptr : m_Scenes->FindFirst<CarArea>();
  const RagdollValidationArea* area = m_Scenes->FindFirst<RagdollValidationArea>();
  const engine::SceneObject* plane =
      phaseTwo ? step->SecondRaycastPlan.Get() : step->FirstRaycastPlan.Get();
  if (handles.empty() || !plane || (!car && !area)) return false;

  // Out of the car every handle in turn, until the body is out; on the ground the first handle
  // not yet in place that the screen shows.
  const auto grabPoint = [](const RagdollControlPoint& h) {
    const engine::SceneObject* marker = FindChild(h.Object(), "Marker");
    return WorldScreenPosition((marker ? *marker : h.Object()).GetTransform().Position());
  };
  RagdollControlPoint* handle = nullptr;
  RagdollControlPoint* unseen = nullptr;  // out of place, and off the screen
  for (std::size_t i = 0; i < handles.size() && !handle; ++i) {
    RagdollControlPoint* h = handles[(m_DragTurns + i) % handles.size()].Get();
    if (!h || !h->Active || !(car || !h->Valid()) || !h->ConnectedBody) continue;
    if (grabPoint(*h))
      handle = h;
    else if (!unseen)
      unseen = h;
  }
  // A limb flung off the screen cannot be touched: pull it back by the body, dragging the handle
  // nearest to it into the middle of the area, as a player would.
  bool intoTheMiddle = false;
  if (!handle && unseen && area) {
    const glm::vec3 lost = unseen->GetTransform().Position();
    float nearest = std::numeric_limits<float>::max();
    for (const auto& ref : handles) {
      RagdollControlPoint* h = ref.Get();
      if (!h || !h->Active || !h->ConnectedBody || !grabPoint(*h)) continue;
      const float d = glm::distance(h->GetTransform().Position(), lost);
      if (d < nearest) {
        nearest = d;
        handle = h;
      }
    }
    intoTheMiddle = handle != nullptr;
  }
  if (!handle) return false;
  const std::optional<glm::vec2> grab = grabPoint(*handle);
  if (!grab) return false;

  PlanDrag(*handle, car, area, plane->GetTransform().Position().y);
  if (intoTheMiddle) m_Drag.to = area->GetTransform().Position();
  m_Drag.to.y = plane->GetTransform().Position().y;
  m_Drag.startedAt = m_Now;
  m_Drag.phaseTwo = phaseTwo;
  m_Drag.planned = true;
  ++m_DragTurns;
  Press(*grab, Skill::Drag);
  return true;
}

void Autoplayer::PlanDrag(RagdollControlPoint& handle, const CarArea* car,
                          const RagdollValidationArea* area, float planeY) {
  m_Drag.handle = &handle;
  m_Drag.from = handle.ConnectedBody ? handle.ConnectedBody->GetTransform().Position()
                                     : handle.GetTransform().Position();
  m_Drag.from.y = planeY;
  if (car) {
    m_Drag.to = content::PullOutTarget(*car, handle);
  } else if (area) {
    m_Drag.to = content::PlacementTarget(*area, handle);
    if (m_Style == Style::Rough) {
      // Laid the wrong way round: head to the area's foot end, turned about its middle.
      const engine::Transform& zone = area->GetTransform();
      glm::vec3 local = zone.InverseTransformPoint(m_Drag.to);
      local.x = -local.x;
      local.z = -local.z;
      m_Drag.to = zone.TransformPoint(local);
    }
  }
  m_Drag.to.y = planeY;
}

void Autoplayer::KeepDragging() {
  const DragRagdollRaycasterStep* step = m_Scenes->FindFirst<DragRagdollRaycasterStep>();
  // The step ended, or the drag plane changed under the finger: let go at once.
  if (!step || !step->IsActive() || step->SwitchedCamera() != m_Drag.phaseTwo) {
    Release();
    return;
  }
  // Where markers overlap on screen the press may have picked up another handle, as a player's
  // would: take that one where it belongs instead.
  RagdollControlPoint* held = step->Held();
  if (held && held != m_Drag.handle.Get() && m_Drag.planned) {
    const engine::SceneObject* plane =
        m_Drag.phaseTwo ? step->SecondRaycastPlan.Get() : step->FirstRaycastPlan.Get();
    const CarArea* car = m_Drag.phaseTwo ? nullptr : m_Scenes->FindFirst<CarArea>();
    PlanDrag(*held, car, m_Scenes->FindFirst<RagdollValidationArea>(),
             plane ? plane->GetTransform().Position().y : m_Drag.from.y);
    m_Drag.startedAt = m_Now;
  }
  m_Drag.planned = false;
  const float length = glm::distance(m_Drag.from, m_Drag.to);
  const double travel = length / content::kDragSpeed;
  const double elapsed = m_Now - m_Drag.startedAt;
  if (elapsed > travel + kDragHoldSeconds) {
    Release(kDragPauseSeconds);
    return;
  }
  const float t = travel > 0.0 ? static_cast<float>(std::min(1.0, elapsed / travel)) : 1.f;
  if (const std::optional<glm::vec2> at = WorldScreenPosition(glm::mix(m_Drag.from, m_Drag.to, t)))
    MoveTo(*at);
}

bool Autoplayer::Compress() {
  const GraphCreator* monitor = GraphCreator::Instance();
  if (!monitor || !monitor->AcceptsTouches()) return false;
  const std::optional<float> next = monitor->NextTapX();
  if (!next) return false;
  // The touch is judged in the next frame, after the strip has moved on a little: tap just
  // before the marker reaches the cursor.
  const float ahead = *next - monitor->CurrentScrollX();
  if (ahead > kCompressLead || ahead < -kCompressLead) return false;
  Tap(MonitorPoint(*monitor));
  m_ReadyAt = m_Now;  // the next marker is seconds away
  return true;
}

bool Autoplayer::Breathe() {
  BreathManager* gauge = BreathManager::Instance();
  if (!gauge || !gauge->Started() || !gauge->Exhale()) return false;
  m_BreathTarget = kFullBreath;
  if (m_Style == Style::Rough) {
    if (m_BreathsSpoilt.Get() != gauge) {
      m_BreathsSpoilt = gauge;
      m_RoughBreaths = 0;
    }
    // The first let go too early, the next held too long; then as they should be.
    if (m_RoughBreaths < 2) m_BreathTarget = m_RoughBreaths == 0 ? kEarlyBreath : kLongBreath;
    ++m_RoughBreaths;
  }
  Press(OnScreen(kBreathPoint), Skill::Breathe);
  return true;
}

void Autoplayer::KeepBreathing() {
  const BreathManager* gauge = BreathManager::Instance();
  // Lungs full: let go, a little past the mark so that the release surely counts.
  if (!gauge || !gauge->Started() || gauge->CurrentFill() >= m_BreathTarget) Release();
}

bool Autoplayer::RoughDoor() {
  TapDoor* door = m_Scenes->FindFirst<TapDoor>();
  if (!door || m_DoorTappedEarly.Get() == door || door->IsDone() || !door->Step ||
      door->Step->Started())
    return false;
  const engine::Collider* collider = door->Object().GetComponent<engine::Collider>();
  if (!collider || !collider->IsActiveAndEnabled()) return false;
  const std::optional<glm::vec2> at =
      WorldScreenPosition(door->GetTransform().TransformPoint(collider->centre));
  if (!at) return false;
  m_DoorTappedEarly = door;
  Tap(*at);
  return true;
}

bool Autoplayer::RoughCompress() {
  // Drums all through the step: a marker in the hit window always meets a beat.
  GraphCreator* monitor = GraphCreator::Instance();
  if (!monitor || !monitor->AcceptsTouches()) return false;
  Tap(MonitorPoint(*monitor));
  m_DrumPause = true;  // the release, next frame, waits only for the next beat
  return true;
}

bool Autoplayer::RoughDrag() {
  DragRagdollRaycasterStep* step = m_Scenes->FindFirst<DragRagdollRaycasterStep>();
  if (!step || !step->IsActive() || m_DraggedAway.Get() == step || !CameraSettled()) return false;
  // On the ground: in a car level once the body is out.
  if (m_Scenes->FindFirst<CarArea>() && !step->SwitchedCamera()) return false;
  const RagdollValidationArea* area = m_Scenes->FindFirst<RagdollValidationArea>();
  const engine::SceneObject* plane =
      step->SwitchedCamera() ? step->SecondRaycastPlan.Get() : step->FirstRaycastPlan.Get();
  if (!area || !plane || step->Handles().empty()) return false;
  RagdollControlPoint* handle = step->Handles().front().Get();
  if (!handle || !handle->Active || !handle->ConnectedBody) return false;
  const engine::SceneObject* marker = FindChild(handle->Object(), "Marker");
  const std::optional<glm::vec2> grab =
      WorldScreenPosition((marker ? *marker : handle->Object()).GetTransform().Position());
  if (!grab) return false;
  // Out past the area, as far as the screen shows with room to spare (a person drags no further
  // than they see): beyond its far side if there is room, else its near side or an end.
  const float planeY = plane->GetTransform().Position().y;
  const glm::vec3 limb = handle->ConnectedBody->GetTransform().Position();
  const engine::Transform& zone = area->GetTransform();
  glm::vec3 across = zone.TransformDirection({1.f, 0.f, 0.f});
  if (glm::dot(across, zone.Position() - limb) < 0.f) across = -across;
  const glm::vec3 along = zone.TransformDirection({0.f, 0.f, 1.f});
  const glm::vec2 screen = OnScreen({1080.f, 1920.f});
  auto inView = [&screen](const glm::vec3& world) {
    const std::optional<glm::vec2> at = WorldScreenPosition(world);
    return at && at->x > 0.15f * screen.x && at->x < 0.85f * screen.x && at->y > 0.15f * screen.y &&
           at->y < 0.85f * screen.y;
  };
  std::optional<glm::vec3> away;
  for (const glm::vec3& way : {across, -across, along, -along}) {
    for (float past = kDragPastArea; past >= 1.5f && !away; past -= 0.25f) {
      glm::vec3 to = zone.Position() + way * past;
      to.y = planeY;
      if (inView(to)) away = to;
    }
  }
  m_DraggedAway = step;  // tried once, whether or not there was room
  if (!away) return false;
  m_Drag.handle = handle;
  m_Drag.from = {limb.x, planeY, limb.z};
  m_Drag.to = *away;
  m_Drag.startedAt = m_Now;
  m_Drag.phaseTwo = step->SwitchedCamera();
  Press(*grab, Skill::Drag);
  return true;
}

bool Autoplayer::ScrollIntoSight(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::LayoutRectangle>();
  engine::Rect area;
  if (!rect || !engine::ScrollView::ClipArea(object, {}, area)) return false;
  const engine::Rect cell = rect->ScreenRect();
  // How far the content must go up (positive) or down for the whole cell to show, with a margin.
  constexpr float kMargin = 24.f;
  float shift = 0.f;
  if (cell.y < area.y) shift = area.y - cell.y + kMargin;
  if (cell.y + cell.height > area.y + area.height)
    shift = (area.y + area.height) - (cell.y + cell.height) - kMargin;
  // In sight, or a stroke that could not move it (a list at its end, a cell taller than the
  // view): it is tapped as it is.
  const bool stuck = m_ScrolledCellY && std::abs(*m_ScrolledCellY - cell.y) < 1.f;
  if (shift == 0.f || stuck) {
    m_ScrolledCellY.reset();
    return false;
  }
  m_ScrolledCellY = cell.y;
  // A stroke through the viewport's middle, never longer than most of it.
  const float reach = 0.8f * area.height;
  shift = std::clamp(shift, -reach, reach);
  const glm::vec2 middle{area.x + 0.5f * area.width, area.y + 0.5f * area.height};
  m_ScrollTo = middle + glm::vec2(0.f, 0.5f * shift);
  m_ScrollRestingSince = -1.0;
  Press(middle - glm::vec2(0.f, 0.5f * shift), Skill::Scroll);
  return true;
}

void Autoplayer::KeepScrolling() {
  // A steady finger, 30 pixels a frame; it rests a moment at the end, so the list stops with it.
  constexpr float kStep = 30.f;
  constexpr double kRestSeconds = 0.3;
  const glm::vec2 way = m_ScrollTo - m_Finger;
  const float left = glm::length(way);
  if (left > 0.f) {
    MoveTo(left <= kStep ? m_ScrollTo : m_Finger + way * (kStep / left));
    return;
  }
  if (m_ScrollRestingSince < 0.0) m_ScrollRestingSince = m_Now;
  if (m_Now - m_ScrollRestingSince >= kRestSeconds) Release();
}

void Autoplayer::Tap(glm::vec2 position) {
  Press(position, Skill::Tap);
}

void Autoplayer::Press(glm::vec2 position, Skill owner) {
  m_Feed->Down(position, kSource);
  m_LastPress = m_Now;
  m_Finger = position;
  m_Owner = owner;
}

void Autoplayer::MoveTo(glm::vec2 position) {
  if (position == m_Finger) return;
  m_Feed->Move(position, kSource);
  m_Finger = position;
}

void Autoplayer::Release(double pauseSeconds) {
  m_Feed->Up(m_Finger, kSource);
  m_Owner = Skill::None;
  m_ReadyAt = m_Now + pauseSeconds;
}

}  // namespace app
