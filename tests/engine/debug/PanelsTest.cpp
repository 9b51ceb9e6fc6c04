// The debug overlay's panel models, read without ImGui: the hierarchy's rows and the selection's
// details, the store's rows and edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/SceneHierarchyPanel.h"
#include "engine/debug/StorePanel.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace panels_test {

// Builds scenes or store contents in a headless host, refreshes a panel model from them and
// compares its rows as text. The hierarchy tests share one nested scene plus an object kept across
// loads, and the store tests start from an empty build list. Refresh comes after each change and
// before rows or details are read. Marker and Holder exist only to put component type names into
// the rows.
struct Marker : engine::Component {};
// A template, so that the rows can show how its name is printed: Holder<int> appears as plain
// "Holder", without namespace or argument.
template <class T>
struct Holder : engine::Component {};

}  // namespace panels_test

namespace {

using engine::HierarchyRow;
using engine::SceneHierarchyPanel;
using engine::StorePanel;

class HierarchyPanelTest : public testing_support::HostFixture {
 protected:
  SceneHierarchyPanel panel;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Ward.scene", [](engine::Scene& s) {
      engine::SceneObject& doll = s.CreateObject("Doll");
      doll.AddComponent<panels_test::Marker>();
      engine::SceneObject& head = s.CreateObject("Head", &doll);
      head.AddComponent<panels_test::Holder<int>>();
      head.AddComponent<panels_test::Marker>();
      head.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
      // Hat is switched off by its own flag, so its row carries both "off" and "hidden".
      s.CreateObject("Hat", &head).SetActive(false);
      s.CreateObject("Lamp");
    });
    MakeHost(std::move(list)).Start(0);
    // Start comes first because Keeper is created in the active scene. Once kept across loads, it
    // is listed under the survivors row and no longer under Ward.
    Host().Scenes().KeepAcrossLoads(Host().Scenes().Active()->CreateObject("Keeper"));
  }

  // "depth label [components] flags" per row, in order.
  std::vector<std::string> Describe() {
    // Refreshing here lets a test change an object and call Describe again to see the effect.
    panel.Refresh(Host().Scenes());
    std::vector<std::string> out;
    for (const HierarchyRow& r : panel.Rows()) {
      out.push_back(std::to_string(r.depth) + " " + r.label + " [" + r.components + "]" +
                    (r.activeSelf ? "" : " off") + (r.activeInHierarchy ? "" : " hidden") +
                    (r.hasChildren ? " +" : ""));
    }
    return out;
  }
};

TEST_F(HierarchyPanelTest, ListsScenesRootsAndChildrenWithFlagsAndComponentTypes) {
  // Rows run depth first: Doll's whole branch, down to Hat at depth 3, comes before its sibling
  // Lamp. Scenes and the survivors group are the depth 0 rows, survivors last. Head's components
  // appear in the order they were added.
  const std::vector<std::string> expected = {
      "0 scenes/test/Ward.scene [] +",
      "1 Doll [Marker] +",
      "2 Head [Holder, Marker] +",
      "3 Hat [] off hidden",
      "1 Lamp []",
      "0 " + std::string(SceneHierarchyPanel::kSurvivorsLabel) + " [] +",
      "1 Keeper []",
  };
  EXPECT_EQ(Describe(), expected);
  ASSERT_NE(panel.FindRow("Head"), nullptr);
  EXPECT_EQ(panel.FindRow("Head")->object.Get(), Host().Scenes().Active()->FindObject("Head"));
  EXPECT_EQ(panel.FindRow("Nobody"), nullptr);

  // A child of an inactive parent is inactive in the hierarchy, though its own flag is on.
  Host().Scenes().Active()->FindObject("Doll")->SetActive(false);
  // Index 2 is still Head, since switching Doll off removes no rows. It gains "hidden" but not
  // "off".
  EXPECT_EQ(Describe()[2], "2 Head [Holder, Marker] hidden +");
}

TEST_F(HierarchyPanelTest, TheSelectionShowsItsTransformUntilItIsGone) {
  engine::SceneObject* head = Host().Scenes().Active()->FindObject("Head");
  // A rotation other than the default, so that the rotation line can't pass by showing zeros.
  head->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  panel.Select(head);
  panel.Refresh(Host().Scenes());
  const auto details = panel.Details();
  // Copied into a vector so that at() throws on a missing line, which fails the test instead of
  // reading past the end.
  const std::vector<std::string> lines(details.begin(), details.end());
  EXPECT_EQ(lines.at(0), "Head");
  EXPECT_EQ(lines.at(1), "active  self yes, in hierarchy yes");
  EXPECT_EQ(lines.at(2), "local position  1.000, 2.000, 3.000");
  EXPECT_EQ(lines.at(3), "local rotation  0.0, 90.0, 0.0");
  EXPECT_EQ(lines.at(4), "local scale  1.000, 1.000, 1.000");

  engine::Destroy(*head);
  // Destroy only marks the object; the frame carries it out, so a step has to run before the
  // refresh. The head pointer must not be used from here on.
  StepFrames(1);
  panel.Refresh(Host().Scenes());
  EXPECT_EQ(panel.Selected(), nullptr);
  EXPECT_TRUE(panel.Details().empty());
  EXPECT_EQ(panel.FindRow("Hat"), nullptr);  // gone with its parent
}

class StorePanelTest : public testing_support::HostFixture {
 protected:
  // The host is never started, because these tests need only its store.
  void SetUp() override { MakeHost({}); }
};

TEST_F(StorePanelTest, RowsShowEveryKeyWithItsTypeAndValue) {
  engine::PersistentStore& store = Host().Store();
  store.SetString("name", "Ann");
  store.SetFloat("volume", 0.1f);
  store.SetInt("LEVEL_ID", 4);
  StorePanel panel;
  panel.Refresh(store);
  ASSERT_EQ(panel.Rows().size(), 3u);
  std::vector<std::string> rows;
  for (const engine::StoreRow& r : panel.Rows())
    rows.push_back(r.key + " " + std::string(r.type) + " " + r.value);
  // Rows come sorted by key, not in the order written: LEVEL_ID was set last but comes first, as
  // capitals sort before small letters. The float reads 0.1, without the extra digits of its
  // binary value.
  EXPECT_EQ(rows,
            (std::vector<std::string>{"LEVEL_ID int 4", "name string Ann", "volume float 0.1"}));
  store.DeleteAll();
  panel.Refresh(store);
  EXPECT_TRUE(panel.Rows().empty());
}

TEST_F(StorePanelTest, AnEditIsReadAsTheTypeTheKeyHolds) {
  engine::PersistentStore& store = Host().Store();
  // Text must fit the held type as a whole: "12x" and "4.5" are refused for an int, and
  // 99999999999 is too large for one. A refused edit leaves the old value, 1 or 0.5. An accepted
  // float keeps a decimal point, so "-3" reads back as "-3.0". Empty text is a valid string but
  // not a number.
  const struct {
    const char* key;
    const char* text;
    bool written;
    const char* after;  // the row's value afterwards
  } cases[] = {
      {"i", "42", true, "42"},     {"i", "-7", true, "-7"},
      {"i", "4.5", false, "1"},    {"i", "12x", false, "1"},
      {"i", "", false, "1"},       {"i", "99999999999", false, "1"},
      {"f", "0.25", true, "0.25"}, {"f", "-3", true, "-3.0"},
      {"f", "nan", false, "0.5"},  {"f", "inf", false, "0.5"},
      {"f", "1,5", false, "0.5"},  {"s", "any text", true, "any text"},
      {"s", "", true, ""},         {"absent", "1", false, nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts from the same three keys. Otherwise the 42 written by the first case would
    // still be there when "4.5" expects to find 1.
    store.DeleteAll();
    store.SetInt("i", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "old");
    EXPECT_EQ(StorePanel::ApplyEdit(store, c.key, c.text), c.written) << c.key << " " << c.text;
    StorePanel panel;
    panel.Refresh(store);
    const engine::StoreRow* row = nullptr;
    for (const engine::StoreRow& r : panel.Rows()) {
      if (r.key == c.key) row = &r;
    }
    // A null "after" means no row is expected. The loop must go on here, since the checks below
    // would read through a null row and compare a string with a null pointer.
    if (!c.after) {
      EXPECT_EQ(row, nullptr) << "an edit never makes a key";
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, c.after) << c.key << " " << c.text;
  }
}

}  // namespace
