// The end card: the E key starts it once, its timeline with and without the first image, the
// blur it drives on the main camera, and the built card, which never blocks the UI beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/steps/EndCard.h"
#include "content/ui/UiKit.h"
#include "engine/camera/Camera.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/render/Blur.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/endcard/EndGameCTA.h"
#include "support/HostFixture.h"

namespace {

using engine::InputEvent;
using engine::SceneObject;

// Where a value is on its way: still at `from`, between, or arrived at `to`.
enum Phase { kAtStart, kMoving, kArrived };
// Tells where a value stands between two ends, so a table can state a timeline without the shape
// of its curves. Anything more than 0.00001 from both ends counts as moving: for the tint, 0.3 has
// arrived and 0.299 is still on its way.
Phase PhaseOf(float value, float from, float to) {
  constexpr float kNear = 1e-5f;
  if (std::abs(value - from) < kNear) return kAtStart;
  if (std::abs(value - to) < kNear) return kArrived;
  return kMoving;
}

// Fixture for the card's timeline. Build makes the scene, Start presses E and sets the card's
// clock to 0, and StepTo then moves to absolute times on that clock. The last test builds its own
// scene and uses neither Build nor that clock.
class EndCard : public testing_support::HostFixture {
 protected:
  engine::DevelopmentBuildScope dev{true};  // E starts the card
  EndGameCTA* card = nullptr;
  engine::GroupAlpha* cardGroup = nullptr;
  engine::GroupAlpha* otherPanel = nullptr;
  engine::Blur* blur = nullptr;
  engine::AnimationController* animator = nullptr;
  int frame = 0;  // frames since the E press

  // A card with every piece, its curves the default straight rise, beside another panel, and a
  // main camera with a blur that is on.
  void Build(const std::function<void(EndGameCTA&)>& tune = {}) {
    // With frames of 0.01 seconds the times in the tables fall on whole frames, so a row can sit
    // one frame before or after a change.
    frameSeconds = 0.01;
    engine::BuildList list;
    // Capturing by reference, tune included, works because the host runs this callback before
    // Build returns.
    list.Add("scenes/test/EndCard.scene", [&](engine::Scene& s) {
      SceneObject& camera = s.CreateObject("MainCamera");
      camera.AddComponent<engine::Camera>();
      blur = &camera.AddComponent<engine::Blur>();
      blur->blurIterations = 2;
      // A value the card would not leave in place once it runs, so a test can see whether the blur
      // size has been written.
      blur->blurSpread = 1.f;
      otherPanel = &s.CreateObject("GameView").AddComponent<engine::GroupAlpha>();

      SceneObject& panel = s.CreateObject("Card");
      cardGroup = &panel.AddComponent<engine::GroupAlpha>();
      cardGroup->alpha = 0.f;
      card = &panel.AddComponent<EndGameCTA>();
      for (const char* name : {"FirstImage", "Icon", "CTA"}) {
        auto& rect = s.CreateObject(name, &panel).AddComponent<engine::LayoutRectangle>();
        (name[0] == 'F' ? card->_firstImage : name[0] == 'I' ? card->_icon : card->_CTA) = rect;
      }
      card->_background = &s.CreateObject("Background", &panel).AddComponent<engine::Image>();
      card->_background->color.a = 0.f;
      animator =
          &s.CreateObject("Animated", &panel)
               .AddComponent<engine::AnimationController>(engine::AnimationControllerAsset{});
      // Off from the start, so finding it enabled later means that the card switched it on.
      animator->SetEnabled(false);
      card->_animator = animator;
      // Runs while the scene is being built, before any frame, so the card starts with the tuned
      // fields in place.
      if (tune) tune(*card);
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(2);
  }

  // Queues the key; nothing reacts until a frame is stepped.
  void PressE() { Host().Input().Push(InputEvent{InputEvent::Type::Key, {}, "E"}); }
  // Presses E and runs the frame that sees it: time 0 of the card.
  void Start() {
    PressE();
    StepFrames(1);
    frame = 0;
  }
  // Steps to an absolute time since the E press, and does nothing if that time has passed. The
  // small slack keeps rounding in frame * frameSeconds from adding a frame: without it, a product
  // a hair under 0.29 would lead to a 30th step.
  void StepTo(double seconds) {
    while (frame * frameSeconds < seconds - 1e-9) {
      StepFrames(1);
      ++frame;
    }
  }
  float Scale(const engine::Ref<engine::LayoutRectangle>& r) const {
    return r->GetTransform().LocalScale().x;
  }
};

TEST_F(EndCard, BeforeTheKeyNothingShowsAndTheBlurIsOff) {
  Build();
  EXPECT_EQ(card->Volume(), blur) << "the main camera's blur is the card's";
  // The blur was on when the scene was built, so the card itself has switched it off.
  EXPECT_FALSE(blur->Enabled());
  for (const auto* r : {&card->_icon, &card->_CTA, &card->_firstImage})
    EXPECT_EQ(Scale(*r), 0.f);
  EXPECT_EQ(card->_firstImageDuration, 0.f) << "no first image to wait for";
  {
    // Overrides the fixture's development build for this block. The 50 frames are half a second,
    // by which time a started card would have faded the other panel completely.
    engine::DevelopmentBuildScope player(false);
    PressE();
    StepFrames(50);
  }
  EXPECT_FALSE(card->Started()) << "E is a development key: a player's build ignores it";
  EXPECT_EQ(cardGroup->alpha, 0.f);
  EXPECT_EQ(otherPanel->alpha, 1.f);
  EXPECT_EQ(blur->blurSpread, 1.f) << "the size is written only once started";
}

TEST_F(EndCard, TheDefaultTimelineAndASecondKeyThatRestartsNothing) {
  Build();
  Start();
  ASSERT_TRUE(card->Started());
  EXPECT_TRUE(blur->Enabled());

  struct Row {
    double t;
    Phase cardAlpha, icon, cta, tint, others, blurSize;
  };
  // The icon grows 0.1-0.6, the banner 0.2-0.7, the tint 0.6-0.8, the others fade by 0.3, the
  // card by 0.6 and the blur by 1.
  const Row rows[] = {
      {0.05, kMoving, kAtStart, kAtStart, kAtStart, kMoving, kMoving},
      {0.09, kMoving, kAtStart, kAtStart, kAtStart, kMoving, kMoving},
      {0.11, kMoving, kMoving, kAtStart, kAtStart, kMoving, kMoving},
      {0.21, kMoving, kMoving, kMoving, kAtStart, kMoving, kMoving},
      {0.29, kMoving, kMoving, kMoving, kAtStart, kMoving, kMoving},
      {0.31, kMoving, kMoving, kMoving, kAtStart, kArrived, kMoving},
      {0.59, kMoving, kMoving, kMoving, kAtStart, kArrived, kMoving},
      {0.61, kArrived, kArrived, kMoving, kMoving, kArrived, kMoving},
      {0.69, kArrived, kArrived, kMoving, kMoving, kArrived, kMoving},
      {0.71, kArrived, kArrived, kArrived, kMoving, kArrived, kMoving},
      {0.79, kArrived, kArrived, kArrived, kMoving, kArrived, kMoving},
      {0.81, kArrived, kArrived, kArrived, kArrived, kArrived, kMoving},
      {0.99, kArrived, kArrived, kArrived, kArrived, kArrived, kMoving},
      {1.01, kArrived, kArrived, kArrived, kArrived, kArrived, kArrived},
  };
  // The rows must stay in rising order, since StepTo cannot go back. They lie in pairs around the
  // changes: at 0.09 the icon is still at 0, and at 0.11 it is growing.
  for (const Row& row : rows) {
    StepTo(row.t);
    if (row.t == 0.21) PressE();  // seen at 0.22: must change nothing that follows
    SCOPED_TRACE("t = " + std::to_string(row.t));
    EXPECT_EQ(PhaseOf(cardGroup->alpha, 0.f, 1.f), row.cardAlpha);
    EXPECT_EQ(PhaseOf(Scale(card->_icon), 0.f, 1.f), row.icon);
    EXPECT_EQ(PhaseOf(Scale(card->_CTA), 0.f, 1.f), row.cta);
    EXPECT_EQ(PhaseOf(card->_background->color.a, 0.f, 0.3f), row.tint);
    EXPECT_EQ(PhaseOf(otherPanel->alpha, 1.f, 0.f), row.others);
    EXPECT_EQ(PhaseOf(card->BlurSize(), 0.f, 7.f), row.blurSize);
  }
  EXPECT_EQ(Scale(card->_firstImage), 0.f);
  StepTo(1.02);
  EXPECT_FLOAT_EQ(blur->blurSpread, 3.5f) << "7 at full resolution, halved by the downsample";

  // The animator is switched on two seconds after the key, one second after the last fade has
  // ended.
  StepTo(1.99);
  EXPECT_FALSE(animator->Enabled());
  StepTo(2.01);
  EXPECT_TRUE(animator->Enabled());

  // Switched off by hand, so that the check at 2.5 would notice it being enabled again.
  animator->SetEnabled(false);
  PressE();
  StepTo(2.5);
  EXPECT_FALSE(animator->Enabled()) << "a second press schedules nothing";
  // A restarted card would be less than half a second into its one-second blur here, so a count of
  // 0 rules out a second run.
  EXPECT_EQ(Host().Tweens().PlayingCount(), 0u) << "and tweens nothing";
}

TEST_F(EndCard, TheFirstImageComesAndGoesBeforeTheIconAndTheBanner) {
  Build([](EndGameCTA& c) { c._showFirstImage = true; });
  // Asking for the first image keeps the duration at 2, where the card without one sets it to 0.
  // That duration is added to the later times: the icon grows from 2.1 to 2.6 and not from 0.1 to
  // 0.6.
  EXPECT_EQ(card->_firstImageDuration, 2.f);
  Start();
  struct Row {
    double t;
    Phase first, icon, cta;  // the first image from 0 to 1, and back
  };
  // The first image grows from 0.2 to 0.4 and shrinks from 2.0 to 2.2, so it overlaps the icon's
  // start at 2.1 and is gone as the banner begins.
  const Row rows[] = {
      {0.19, kAtStart, kAtStart, kAtStart}, {0.21, kMoving, kAtStart, kAtStart},
      {0.39, kMoving, kAtStart, kAtStart},  {0.41, kArrived, kAtStart, kAtStart},
      {1.99, kArrived, kAtStart, kAtStart}, {2.01, kMoving, kAtStart, kAtStart},
      {2.09, kMoving, kAtStart, kAtStart},  {2.11, kMoving, kMoving, kAtStart},
      {2.19, kMoving, kMoving, kAtStart},   {2.21, kAtStart, kMoving, kMoving},
      {2.61, kAtStart, kArrived, kMoving},  {2.71, kAtStart, kArrived, kArrived},
  };
  for (const Row& row : rows) {
    StepTo(row.t);
    SCOPED_TRACE("t = " + std::to_string(row.t));
    EXPECT_EQ(PhaseOf(Scale(card->_firstImage), 0.f, 1.f), row.first);
    EXPECT_EQ(PhaseOf(Scale(card->_icon), 0.f, 1.f), row.icon);
    EXPECT_EQ(PhaseOf(Scale(card->_CTA), 0.f, 1.f), row.cta);
  }
}

// The built card over a level's UI: invisible and not in the way until E, then shown over the
// blurred picture with everything else faded out.
TEST_F(EndCard, TheBuiltCardLeavesTheUiBeneathItTappable) {
  content::EndCardParts parts;
  engine::Button* button = nullptr;
  engine::BuildList list;
  list.Add("scenes/test/BuiltEndCard.scene", [&](engine::Scene& s) {
    SceneObject& camera = s.CreateObject("MainCamera");
    camera.AddComponent<engine::Camera>();
    SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
    engine::GroupAlpha& view = content::ui::ViewRoot(canvas, "GameView");
    // Anchored a quarter of the way along the screen's height, which on 1920 units is 480, the
    // point that tap presses.
    button = &content::ui::MakeButton(view.Object(), "Retry", "RETRY", {0.5f, 0.25f}, {0.f, 0.f},
                                      {400.f, 200.f}, engine::Color::White());
    parts = content::BuildEndCard(s, camera);
  });
  MakeHost(std::move(list)).Start(0);
  int clicks = 0;
  button->OnClick.Subscribe([&] { ++clicks; });
  auto tap = [&] {
    const glm::vec2 at{540.f, 1920.f * 0.25f};  // under the banner
    Host().Input().Push(InputEvent{InputEvent::Type::PointerDown, at, {}});
    Host().Input().Push(InputEvent{InputEvent::Type::PointerUp, at, {}});
    StepFrames(2);
  };
  StepFrames(2);
  EXPECT_EQ(parts.card->Volume(), parts.blur.Get());
  // The card's canvas sorts above the level's, so the first tap shows that an invisible card on
  // top lets touches through.
  EXPECT_GT(parts.canvas->GetComponent<engine::Canvas>()->sortOrder, 0);
  tap();
  EXPECT_EQ(clicks, 1);

  Host().Input().Push(InputEvent{InputEvent::Type::Key, {}, "E"});
  // Past the animator's start at 2 seconds, the last event of the timeline.
  StepSeconds(2.5);
  EXPECT_TRUE(parts.card->Started());
  EXPECT_TRUE(parts.blur->IsOn());
  EXPECT_TRUE(parts.animator->Enabled());
  EXPECT_FLOAT_EQ(parts.card->Object().GetComponent<engine::GroupAlpha>()->alpha, 1.f);
  // The button's panel has faded to 0 and yet the next tap still reaches it: in this UI a group's
  // alpha alone does not stop input.
  EXPECT_FLOAT_EQ(button->Object().GetComponentInParent<engine::GroupAlpha>()->alpha, 0.f);
  for (const auto* r : {&parts.card->_icon, &parts.card->_CTA})
    EXPECT_FLOAT_EQ(Scale(*r), 1.f) << "the pop curves land on full size";
  tap();
  EXPECT_EQ(clicks, 2) << "the shown card takes no taps either";
}

}  // namespace
