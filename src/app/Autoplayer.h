// Plays the game headless (`firstaid run --autoplay`): before every frame it looks at the loaded
// scenes and acts like a player would, through the input feed and nothing else. It never calls
// game code, so a level it finishes is one a player can finish.
//
// It has one finger. A skill that puts the finger down owns it until it lifts it, and only that
// skill is asked while the finger is down; with the finger up the skills are tried in this order
// until one acts:
//   VisitShop       after a won level's continue, the main menu shows an affordable item: open
//                   the shop, show the tab of the cheapest coin item, drag its grid until the
//                   cell is in sight, tap it, close the shop
//                   (not when offers are declined)
//   TapToPlay       the main menu is up and the level is set up: tap the play area
//   PressContinue   a result view is up: on the game's result screens, wait until the reward is
//                   in the balance and the continue button has faded in (after a failure, also
//                   until the header shows), then tap it; on a plain view tap its first button.
//                   On the success screen also, once each is fully shown:
//     SpinWheel     the fortune wheel: taking offers, tap its video button as the needle swings
//                   well inside the best sector (or after a few seconds at worst), and the
//                   regular one if the video paid nothing; declining, wait for the regular
//                   button and tap it; the wheel then goes on by itself
//     UnlockPanel   the second panel: taking offers, tap the video button (once a panel), then
//                   CONTINUE; declining, tap NO THANKS
//     BonusOffer    the bonus-level offer: taking offers, tap PLAY (once) and play the bonus
//                   level it opens; declining, or after a video that paid nothing, NO THANKS
//   OpenDoor        the door step waits: tap the car door once the camera has settled
//   Drag            the placement runs: drag each handle that is not yet in place along a
//                   straight line on the drag plane (out of the car first), hold, let go; a
//                   handle off the screen is pulled back by dragging the nearest one it can
//                   see into the middle of the area
//   Compress        the heart monitor runs: tap as a marker reaches the cursor
//   Breathe         the breath gauge is ready: hold until it is full, then let go
// While the pause or the settings panel is up it does nothing: whoever opened it closes it.
// Before all of these, the offers:
//   WatchVideo      a rewarded video plays: taking offers, it waits the countdown out; declining
//                   them, it taps the video's close button as soon as it shows
//   OfferOpen       the no-ads pop-up is open: it buys nothing with money, so it taps the
//                   pop-up's close button
// A tap is a press, then a release on the next frame; after each gesture the player waits a
// moment, as a person would, before the next.
//
// Played roughly (Style::Rough) it first does what a careless or hurried person does, and then
// plays well:
//   RoughDoor       taps the car door once before its step has started
//   RoughCompress   drums on the monitor every kDrumSeconds all through the step, whatever the
//                   markers say
//   RoughBreathe    in each breath step lets the first breath go early (at kEarlyBreath of the
//                   gauge), then holds the next one long (to kLongBreath: past full, short of
//                   bursting)
//   RoughSkip       taps through each result screen's reveal once (its skip collider)
//   RoughWheel      taps the fortune wheel's video button once before the wheel has shown
//   RoughDrag       once in each placement, drags the first limb laid on the ground far out past
//                   the area's side (as far as the screen shows), holds it there, lets go
// None of it may lose the level: the game must shrug it off, and the autoplayer still wins.
#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"

#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"

class AlternativeSecondWinScreen;
class CarArea;
class RV_FortuneWheel;
struct ItemObject;
class WinScreenUnlock;
class CustomizableFailureView;
class CustomizableSuccesView;
class RagdollControlPoint;
class RagdollValidationArea;

namespace app {

class InputFeed;

class Autoplayer {
 public:
  enum class Style { Good, Rough };

  explicit Autoplayer(Style style = Style::Good) : m_Style(style) {}

  // Take every offer (`--offers accept`, the default: videos, buying in the shop) or none
  // (`decline`).
  void SetAcceptOffers(bool accept) { m_AcceptOffers = accept; }
  bool AcceptsOffers() const { return m_AcceptOffers; }
  // At the first main menu, open the gallery and start this level (zero-based) from it, as a
  // replay, instead of playing on; once that level is under way it plays on as usual.
  void SetGalleryLevel(int level) { m_GalleryLevel = level; }

  // Called before each frame, after the input script has pushed what is due.
  void BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock, InputFeed& feed);

  // Seconds of unscaled time between the end of one gesture and the next.
  static constexpr double kPauseSeconds = 0.5;
  // The rough player's habits.
  static constexpr double kDrumSeconds = 0.2;
  static constexpr float kEarlyBreath = 0.4f;
  static constexpr float kLongBreath = 1.6f;
  static constexpr float kDragPastArea = 2.5f;  // m from the area's middle, at most

 private:
  enum class Skill { None, Tap, Drag, Breathe, Scroll };

  // --- skills with the finger up: each returns whether it acted ---
  bool WatchVideo();
  bool OfferOpen();
  bool VisitShop();
  bool StartFromGallery();
  bool TapToPlay();
  bool PressContinue();
  bool OpenDoor();
  bool Drag();
  bool Compress();
  bool Breathe();
  // --- the rough player's, each once a scene: see above ---
  bool RoughDoor();
  bool RoughCompress();
  bool RoughDrag();
  // --- the result screens ---
  bool ContinueFromSuccess(CustomizableSuccesView& screen);
  bool ContinueFromFailure(CustomizableFailureView& screen);
  bool SpinWheel(CustomizableSuccesView& screen, RV_FortuneWheel& wheel);
  bool UnlockPanel(CustomizableSuccesView& screen, WinScreenUnlock& unlock);
  bool BonusOffer(AlternativeSecondWinScreen& offer);
  // Taps the active object called `name` under `root`.
  bool TapNamed(const engine::SceneObject& root, const std::string& name);
  // Taps the first button under `group` once the group is fully shown.
  bool TapButtonIn(const engine::GroupAlpha* group);
  // Rough only: one tap on the reveal's skip collider while it is up, once a screen.
  bool SkipRevealOnce(const engine::SceneObject* collider);
  // --- skills holding the finger ---
  void KeepBreathing();
  void KeepDragging();
  void KeepScrolling();
  // Starts a drag of the scroll view that carries `object` when the object lies (partly) outside
  // what the view shows; false when it is in sight or in no scroll view.
  bool ScrollIntoSight(const engine::SceneObject& object);
  // Plans the drag of `handle` from its limb to where it belongs: out of `car`'s door, or into
  // `area` (the wrong way round when rough), on the drag plane at `planeY`.
  void PlanDrag(RagdollControlPoint& handle, const CarArea* car, const RagdollValidationArea* area,
                float planeY);

  // --- the finger ---
  void Tap(glm::vec2 position);
  void Press(glm::vec2 position, Skill owner);
  void MoveTo(glm::vec2 position);
  // Lifts the finger where it is; the next gesture waits `pauseSeconds`.
  void Release(double pauseSeconds = kPauseSeconds);

  Style m_Style;
  bool m_AcceptOffers = true;
  // A won level's continue was pressed and the shop has not been visited since.
  bool m_AfterWin = false;
  std::weak_ptr<ItemObject> m_ShopTarget;  // what this visit buys
  // The scroll under way: the finger slides to `m_ScrollTo`, rests, and lifts.
  glm::vec2 m_ScrollTo{0.f};
  double m_ScrollRestingSince = -1.0;
  std::optional<float> m_ScrolledCellY;  // where the cell was when the last stroke began
  int m_GalleryLevel = -1;                 // still to be started from the gallery; -1: none
  const engine::LoadedScenes* m_Scenes = nullptr;
  InputFeed* m_Feed = nullptr;
  double m_Now = 0.0;
  double m_ReadyAt = 0.0;
  Skill m_Owner = Skill::None;  // the skill holding the finger down
  glm::vec2 m_Finger{0.f};

  // The drag under way: from where the limb was to its target, on the drag plane (world).
  struct DragPlan {
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    double startedAt = 0.0;
    bool phaseTwo = false;  // the step had switched to the ground when the drag began
    engine::Ref<RagdollControlPoint> handle;  // the one it is for
    bool planned = false;  // pressed for `handle`, not yet seen which one the press picked up
  };
  DragPlan m_Drag;
  int m_DragTurns = 0;  // drags begun in this scene's placement, to take the handles in turn

  // What the rough player has done once, by the scene thing it was done to.
  engine::Ref<engine::Component> m_DoorTappedEarly;
  bool m_DrumPause = false;  // the tap under way is a drum beat: the next one comes soon
  double m_LastPress = 0.0;
  engine::Ref<engine::Component> m_BreathsSpoilt;
  int m_RoughBreaths = 0;  // breaths spoilt so far in that step: early, then long
  float m_BreathTarget = 0.f;
  engine::Ref<engine::Component> m_DraggedAway;
  engine::Ref<engine::SceneObject> m_RevealSkipped;
  // The unlock panel whose video was asked for: one try a panel.
  engine::Ref<engine::Component> m_UnlockVideoAsked;
  engine::Ref<engine::Component> m_WheelVideoAsked;  // likewise, one try a wheel
  engine::Ref<engine::Component> m_BonusVideoAsked;  // and one a bonus offer
  engine::Ref<engine::Component> m_WheelTappedEarly;
  engine::Ref<engine::Component> m_WheelShown;  // the wheel being watched, since m_WheelShownAt
  double m_WheelShownAt = 0.0;
};

}  // namespace app
