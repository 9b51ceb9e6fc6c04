// The level-variables panel over a small level whose variables have a field of every kind: a tab
// per category, a row per declared field, and taps on the rows' widgets that land in the very
// object the level holds.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/debug/DebugPanels.h"
#include "debug/DebugPanelFieldBool.h"
#include "debug/DebugPanelFieldEnum.h"
#include "debug/DebugPanelFieldFloat.h"
#include "debug/DebugPanelFieldInt.h"
#include "debug/DebugPanelFieldVector2.h"
#include "debug/DebugPanelFieldVector3.h"
#include "debug/LevelVariablesDebugPanel.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutRectangle.h"
#include "levels/LevelingManagerBase.h"
#include "support/HostFixture.h"

namespace {

// Builds a one-scene host with the debug panels and, if asked, a leveling manager that holds the
// fixture's own variables. As manager and test share that object, a tap on a row's widget can be
// checked directly in it. Build comes first in each test, because it creates the host and sets the
// panel pointer that the helpers use. Input is sent to screen positions, so a test opens the panel
// and shows the right tab before it taps a row. The numbers here have gaps, so the next value
// cannot be found by adding one.
enum class Weather { Sun = 0, Rain = 5, Snow = 9 };
// Out of numeric order on purpose: the row steps through them by number.
std::span<const std::pair<Weather, const char*>> EnumNames(Weather) {
  // Static, so the span returned below still points at live storage after the call.
  static constexpr std::pair<Weather, const char*> names[] = {
      {Weather::Snow, "Snow"}, {Weather::Sun, "Sun"}, {Weather::Rain, "Rain"}};
  return names;
}

// The initial values are the starting points of the checks; Sky begins at the highest number so
// that its first step has to wrap.
struct TestVariables : LevelingVariablesBase {
  float Speed = 2.f;
  int Lives = 3;
  bool Night = false;
  Weather Sky = Weather::Snow;
  glm::vec2 Wind{1.f, 2.f};
  glm::vec3 Spawn{0.f};
  std::string Title = "Hello";

  // Tabs follow the first appearance of each category and rows the order within it: Lives is
  // declared after the World fields, yet becomes the second row of Feel. The second string in the
  // braces is the caption; without it the row shows the field's name.
  void DeclareFields(LevelingFields& fields) const override {
    fields.Add({"Feel"}, "Speed", &TestVariables::Speed).Max(10);
    fields.Add({"World", "Night time"}, "Night", &TestVariables::Night);
    fields.Add({"World"}, "Sky", &TestVariables::Sky);
    fields.Add({"Feel", "Lives left"}, "Lives", &TestVariables::Lives).Min(1);
    fields.Add({"Spawn"}, "Wind", &TestVariables::Wind);
    fields.Add({"Spawn"}, "Spawn", &TestVariables::Spawn);
    fields.Add({"Text"}, "Title", &TestVariables::Title);
  }
};

class TestLevelingManager : public LevelingManagerBase<TestLevelingManager, TestVariables> {};

class LevelVariablesPanel : public testing_support::HostFixture {
 protected:
  // Exists before Build runs, and is the same object the manager is given, not a copy.
  std::shared_ptr<TestVariables> vars = std::make_shared<TestVariables>();
  // Capturing starts with the fixture, so messages logged while the scene is being built are
  // counted as well.
  engine::LogCapture log;
  // Not owned; null until Build has run.
  LevelVariablesDebugPanel* panel = nullptr;

  void Build(bool development, bool withManager) {
    // Lasts until Build returns, so it covers the scene's building, start and first frame but not
    // the taps that follow.
    engine::DevelopmentBuildScope scope(development);
    engine::BuildList list;
    list.Add("scenes/test/Panel.scene", [this, withManager](engine::Scene& s) {
      if (withManager) {
        // The manager and its variables are in place before the panels are built.
        s.CreateObject("Managers").AddComponent<TestLevelingManager>().m_LevelingVariables = vars;
      }
      content::BuildDebugPanels(s);
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(1);
    panel = LevelVariablesDebugPanel::Instance();
  }

  void Tap(const engine::Component& widget) {
    const glm::vec2 centre =
        widget.Object().GetComponent<engine::LayoutRectangle>()->ScreenRect().Center();
    Host().Input().Push({engine::InputEvent::Type::PointerDown, centre, ""});
    StepFrames(1);
    Host().Input().Push({engine::InputEvent::Type::PointerUp, centre, ""});
    StepFrames(1);
  }
  // Replaces the whole text: a tap for the focus, a Backspace per character, then the new text and
  // Return to commit it. The keys are only queued inside the loop, so the field's length holds
  // still while it is counted: "2.000" gets five.
  void TypeInto(const engine::TextField& field, const std::string& text) {
    Tap(field);
    for (std::size_t i = 0; i < field.text.size(); ++i)
      Host().Input().Push({engine::InputEvent::Type::Key, {}, "Backspace"});
    StepFrames(1);
    Host().Input().Push({engine::InputEvent::Type::Text, {}, text});
    Host().Input().Push({engine::InputEvent::Type::Key, {}, "Return"});
    StepFrames(1);
  }

  // Uses EXPECT because gtest's ASSERT macros work only in functions returning void. An index past
  // the last row throws from at().
  template <class Row>
  Row& RowOf(const std::string& category, std::size_t index) {
    DebugPanelCategoryContent* page = panel->Page(category);
    EXPECT_NE(page, nullptr) << category;
    Row* row = page->content->Children().at(index)->GetComponent<Row>();
    EXPECT_NE(row, nullptr) << category << " " << index;
    return *row;
  }
  // A category without a tab taps nothing and reports nothing.
  void ShowTab(const std::string& category) {
    for (const auto& tab : panel->Tabs()) {
      if (tab->Name() == category) Tap(*tab->toggle);
    }
  }
};

TEST_F(LevelVariablesPanel, ATabPerCategoryAndARowPerFieldInTheOrderDeclared) {
  Build(true, true);
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> tabs;
  for (const auto& tab : panel->Tabs())
    tabs.push_back(tab->Name());
  EXPECT_EQ(tabs, (std::vector<std::string>{"Feel", "World", "Spawn", "Text"}));
  // Four tabs share a row made for three.
  Tap(*panel->togglePanelButton);
  const auto rectOf = [](const engine::SceneObject& o) {
    return o.GetComponent<engine::LayoutRectangle>()->ScreenRect();
  };
  const engine::Rect strip = rectOf(*panel->tabContainer);
  // The first tab starts at the strip's left edge and the last ends at its right, within half a
  // pixel, so the fourth tab does not run over.
  EXPECT_NEAR(rectOf(panel->Tabs().front()->Object()).x, strip.x, 0.5f);
  EXPECT_NEAR(rectOf(panel->Tabs().back()->Object()).Max().x, strip.Max().x, 0.5f);

  const auto captions = [this](const std::string& category) {
    std::vector<std::string> names;
    for (engine::SceneObject* row : panel->Page(category)->content->Children())
      names.push_back(row->GetComponent<DebugPanelField>()->FieldName());
    return names;
  };
  EXPECT_EQ(captions("Feel"), (std::vector<std::string>{"Speed", "Lives left"}));
  EXPECT_EQ(captions("World"), (std::vector<std::string>{"Night time", "Sky"}));
  EXPECT_EQ(captions("Spawn"), (std::vector<std::string>{"Wind", "Spawn"}));
  // A type with no row: a warning, no row, and still its tab and an empty page.
  EXPECT_EQ(captions("Text"), std::vector<std::string>{});
  // The category keeps its entry even with no rows; at() would throw if it were missing.
  EXPECT_TRUE(panel->Fields().at("Text").empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Field type string is not handled by LevelVariablesDebugPanel"),
            1u);
  EXPECT_TRUE(log.Contains(
      "Found field to debug: Lives (Type: int) - Category: Feel - Display Name: Lives left"));

  // The rows show what the object holds.
  EXPECT_EQ(RowOf<DebugPanelFieldFloat>("Feel", 0).gauge->valueField->text, "2.000");
  // The row shows the value's name, not its number 9.
  EXPECT_EQ(RowOf<DebugPanelFieldEnum>("World", 1).valueText->text, "Snow");
}

TEST_F(LevelVariablesPanel, TapsOnTheRowsWriteIntoTheLevelsVariables) {
  Build(true, true);
  Tap(*panel->togglePanelButton);
  ASSERT_TRUE(panel->IsOpened());

  // Only an upper limit: above it is refused, anything below taken.
  FloatGauge& speed = *RowOf<DebugPanelFieldFloat>("Feel", 0).gauge;
  TypeInto(*speed.valueField, "12");
  EXPECT_FLOAT_EQ(vars->Speed, 2.f);
  TypeInto(*speed.valueField, "-50");
  EXPECT_FLOAT_EQ(vars->Speed, -50.f);
  // A lower limit of 1 stops the minus button there.
  IntGauge& lives = *RowOf<DebugPanelFieldInt>("Feel", 1).gauge;
  for (int i = 0; i < 3; ++i)
    Tap(*lives.dec);
  // From 3 the taps give 2, then 1, and the third changes nothing.
  EXPECT_EQ(vars->Lives, 1);
  EXPECT_EQ(lives.valueText->text, "1");

  // The Feel rows were tapped without this, Feel being the first tab; rows of the other tabs need
  // theirs shown first.
  ShowTab("World");
  Tap(*RowOf<DebugPanelFieldBool>("World", 0).toggle);
  EXPECT_TRUE(vars->Night);
  // From the last value by number, the button wraps to the first.
  DebugPanelFieldEnum& sky = RowOf<DebugPanelFieldEnum>("World", 1);
  // Snow is 9, the highest, so the step goes round to Sun at 0; the next one goes to Rain at 5.
  Tap(*sky.valueButton);
  EXPECT_EQ(vars->Sky, Weather::Sun);
  Tap(*sky.valueButton);
  EXPECT_EQ(vars->Sky, Weather::Rain);
  EXPECT_EQ(sky.valueText->text, "Rain");

  // A component's gauge changes that component only.
  ShowTab("Spawn");
  Tap(*RowOf<DebugPanelFieldVector2>("Spawn", 0).yGauge->inc);
  EXPECT_FLOAT_EQ(vars->Wind.x, 1.f);
  // One tap adds 0.1; the sum is rounded, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(vars->Wind.y, 2.1f);
  Tap(*RowOf<DebugPanelFieldVector3>("Spawn", 1).zGauge->dec);
  // Exact equality holds here, since taking 0.1f from 0 involves no rounding.
  EXPECT_EQ(vars->Spawn, glm::vec3(0.f, 0.f, -0.1f));

  Tap(*panel->togglePanelButton);
  EXPECT_FALSE(panel->IsOpened());
}

// The panel still exists without a manager; it has no tabs and says why exactly once.
TEST_F(LevelVariablesPanel, WithoutALevelingManagerThePanelIsEmpty) {
  Build(true, false);
  EXPECT_TRUE(panel->Tabs().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "No leveling manager found, debug panel will not display anything"),
            1u);
}

// The manager is present as in the other tests, so the build setting alone accounts for the panel
// staying shut.
TEST_F(LevelVariablesPanel, InAPlayersBuildTheButtonOpensNothing) {
  Build(false, true);
  Tap(*panel->togglePanelButton);
  EXPECT_FALSE(panel->IsOpened());
}

}  // namespace
