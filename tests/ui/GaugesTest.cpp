// The number editors: bounds refuse values and only accepted values are announced; the float
// gauge's buttons step by its step and its fields take typed numbers and refuse anything else.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "content/ui/UiKit.h"
#include "engine/ui/TextField.h"
#include "support/HostFixture.h"
#include "ui/FloatGauge.h"
#include "ui/IntGauge.h"

namespace {

using content::ui::MakeButton;
using content::ui::MakeCanvas;
using content::ui::Place;
using engine::InputEvent;

// Both gauges stand on one canvas with real buttons and fields, so the tests can work them by taps
// and keys as well as by direct calls. The two event lists keep every announced value in order,
// repeats included.
class Gauges : public testing_support::HostFixture {
 protected:
  IntGauge* ints = nullptr;
  FloatGauge* floats = nullptr;
  std::vector<int> intEvents;
  std::vector<float> floatEvents;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Gauges.scene", [this](engine::Scene& s) {
      engine::SceneObject& canvas = MakeCanvas(s, "Canvas");
      engine::SceneObject& i = Place(canvas, "IntGauge", {0.5f, 0.75f}, {}, {600, 100});
      ints = &i.AddComponent<IntGauge>();
      ints->dec = &MakeButton(i, "Dec", "-", {0.f, 0.5f}, {50, 0}, {100, 100}, {});
      ints->inc = &MakeButton(i, "Inc", "+", {1.f, 0.5f}, {-50, 0}, {100, 100}, {});
      ints->valueText =
          &content::ui::AddLabel(Place(i, "Value", {0.5f, 0.5f}, {}, {300, 100}), "", 40.f);
      engine::SceneObject& f = Place(canvas, "FloatGauge", {0.5f, 0.25f}, {}, {600, 200});
      floats = &f.AddComponent<FloatGauge>();
      floats->dec = &MakeButton(f, "Dec", "-", {0.f, 0.75f}, {50, 0}, {100, 100}, {});
      floats->inc = &MakeButton(f, "Inc", "+", {1.f, 0.75f}, {-50, 0}, {100, 100}, {});
      floats->valueField =
          &Place(f, "Value", {0.5f, 0.75f}, {}, {300, 100}).AddComponent<engine::TextField>();
      floats->stepField =
          &Place(f, "Step", {0.5f, 0.25f}, {}, {300, 100}).AddComponent<engine::TextField>();
    });
    MakeHost(std::move(list)).Start(0);
    // Subscribed after the start, so the lists hold only what the tests themselves cause.
    ints->ValueUpdated.Subscribe([this](int v) { intEvents.push_back(v); });
    floats->ValueUpdated.Subscribe([this](float v) { floatEvents.push_back(v); });
    StepFrames(1);
  }

  // A tap at the centre of a widget, through the UI's own hit testing.
  void Tap(const engine::Component& widget) {
    // The centre is taken from the laid-out rectangle, so the widget needs a LayoutRectangle on
    // its object.
    const glm::vec2 centre =
        widget.Object().GetComponent<engine::LayoutRectangle>()->ScreenRect().Center();
    Host().Input().Push({InputEvent::Type::PointerDown, centre, ""});
    // Press and release are given a frame each, so the UI sees them one after the other.
    StepFrames(1);
    Host().Input().Push({InputEvent::Type::PointerUp, centre, ""});
    StepFrames(1);
  }
  // What was in the field erased, then text as a keyboard sends it and Return.
  void TypeInto(const engine::TextField& field, const std::string& text) {
    Tap(field);
    // One Backspace for each character now in the field. The frame that follows lets the field
    // empty itself before the new text arrives.
    for (std::size_t i = 0; i < field.text.size(); ++i)
      Host().Input().Push({InputEvent::Type::Key, {}, "Backspace"});
    StepFrames(1);
    Host().Input().Push({InputEvent::Type::Text, {}, text});
    Host().Input().Push({InputEvent::Type::Key, {}, "Return"});
    StepFrames(1);
  }
};

// With a range of 0 to 10, the taps that would give 11 and -1 and the direct SetValue(11) are
// refused without an event. What remains is 10, 0, the tap to 1 and the repeated 1.
TEST_F(Gauges, BoundsRefuseValuesAndOnlyAcceptedChangesAreAnnounced) {
  ints->hasMinValue = ints->hasMaxValue = true;
  ints->maxValue = 10;
  ints->SetValue(10);
  Tap(*ints->inc);
  EXPECT_EQ(ints->Value(), 10);
  ints->SetValue(0);
  Tap(*ints->dec);
  EXPECT_EQ(ints->Value(), 0);
  Tap(*ints->inc);
  ints->SetValue(11);
  ints->SetValue(1);  // the same value again is still announced
  EXPECT_EQ(intEvents, (std::vector<int>{10, 0, 1, 1}));
  EXPECT_EQ(ints->valueText->text, "1");
}

TEST_F(Gauges, EachBoundCountsOnlyWhenItIsOn) {
  struct Case {
    bool hasMin, hasMax;
    int min, max, value;
    bool valid;
  };
  // The bound that is off is often set to a value that would refuse the number: INT_MAX passes
  // although max is 0, because only the minimum is on. The row with -2 as both minimum and value
  // shows that a bound itself is allowed.
  const Case cases[] = {
      {true, false, 1, 0, INT_MAX, true}, {true, false, 1, 0, 0, false},
      {false, true, 0, 5, INT_MIN, true}, {false, true, 0, 5, 6, false},
      {true, true, -2, 2, -2, true},      {true, true, -2, 2, 3, false},
      {false, false, 7, -7, 1000, true},
  };
  for (const Case& c : cases) {
    ints->hasMinValue = c.hasMin;
    ints->hasMaxValue = c.hasMax;
    ints->minValue = c.min;
    ints->maxValue = c.max;
    EXPECT_EQ(ints->IsValid(c.value), c.valid) << c.value;
  }
  // The plain gauge takes anything, bounds or not.
  Gauge<int> plain;
  // The maximum is on and left at its default, yet the base gauge accepts the value. Checking
  // bounds is the work of IntGauge.
  plain.hasMaxValue = true;
  EXPECT_TRUE(plain.IsValid(1));
}

// No bounds are on here. One more step would overflow a signed int, which is undefined behaviour
// in C++, so the gauge has to stay at the limit by itself.
TEST_F(Gauges, StepsStopAtTheEndsOfTheIntRange) {
  ints->SetValue(INT_MAX);
  ints->Increase();
  EXPECT_EQ(ints->Value(), INT_MAX);
  ints->SetValue(INT_MIN);
  ints->Decrease();
  EXPECT_EQ(ints->Value(), INT_MIN);
}

// A tenth has no exact float form, so ten additions need not land exactly on 1. The test therefore
// compares the text with its three decimals, not the value.
TEST_F(Gauges, TenStepsOfATenthShowOne) {
  for (int i = 0; i < 10; ++i)
    Tap(*floats->inc);
  EXPECT_EQ(floats->valueField->text, "1.000");
  Tap(*floats->dec);
  EXPECT_EQ(floats->valueField->text, "0.900");
}

TEST_F(Gauges, TypedNumbersAreReadAndAnythingElseIsRefused) {
  // Spaces around the number, a leading plus and a bare point at either end are fine. A comma, an
  // inner space, leftover characters, hex, inf and nan are not, though the C library's strtof
  // reads the last three. 1e39 is refused because a float ends near 3.4e38.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"2.5e1", 25.f}, {"  -3 ", -3.f}, {"+.5", 0.5f}, {"7.", 7.f},  {"1E-2", 0.01f}, {"abc", {}},
      {"1,5", {}},     {"1.5.2", {}},   {"", {}},      {".", {}},    {"1e", {}},      {"--1", {}},
      {"1 000", {}},   {"inf", {}},     {"nan", {}},   {"1e39", {}}, {"3-", {}},      {"0x10", {}},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<float> read = FloatGauge::ParseNumber(text);
    // An ASSERT, because the comparison below reads the optional, which must hold a value by then.
    ASSERT_EQ(read.has_value(), expected.has_value()) << '"' << text << '"';
    if (expected) {
      EXPECT_FLOAT_EQ(*read, *expected) << text;
    }
  }
}

TEST_F(Gauges, TheValueFieldTakesATypedNumberWithinTheBounds) {
  TypeInto(*floats->valueField, "2.5e1");
  EXPECT_FLOAT_EQ(floats->Value(), 25.f);
  EXPECT_EQ(floats->valueField->text, "25.000");

  // Refused: garbage, and a number past the bound. The field shows the last value again.
  floats->hasMaxValue = true;
  // Above the current 25, so the value stays valid and only the typed 31 breaks the bound.
  floats->maxValue = 30.f;
  for (const char* text : {"abc", "31"}) {
    TypeInto(*floats->valueField, text);
    EXPECT_FLOAT_EQ(floats->Value(), 25.f) << text;
    EXPECT_EQ(floats->valueField->text, "25.000") << text;
  }
  // One event in all: neither the refused entries nor putting the old text back is announced.
  EXPECT_EQ(floatEvents, std::vector<float>{25.f});
}

TEST_F(Gauges, TheStepFieldSetsWhatTheButtonsAdd) {
  TypeInto(*floats->stepField, "0.25");
  EXPECT_EQ(floats->stepField->text, "0.250");
  // A refused step leaves the old one in force, so the two taps add 0.25 each and reach 0.5.
  TypeInto(*floats->stepField, "x");
  EXPECT_EQ(floats->stepField->text, "0.250");
  Tap(*floats->inc);
  Tap(*floats->inc);
  EXPECT_EQ(floats->valueField->text, "0.500");
}

}  // namespace
