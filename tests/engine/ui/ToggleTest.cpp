// Toggles clicked through the dispatcher: alone, and in groups with and without switching off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;

struct ToggleTest : ui_test::UiFixture {
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;  // "index:on" or "index:off", in the order raised

  // `count` toggles in a row along y = 960, 200 apart from x = 140.
  void MakeToggles(int count, ToggleGroup* group) {
    for (int i = 0; i < count; ++i) {
      auto& o = MakeElement("Toggle" + std::to_string(i), nullptr, Position(i), {150, 150});
      auto& t = o.AddComponent<Toggle>();
      t.group = group;
      t.OnValueChanged.Subscribe(
          [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
      toggles.push_back(&t);
    }
  }
  static glm::vec2 Position(int i) { return {140.f + 200.f * i, 960.f}; }
  std::string States() const {
    std::string s;
    for (const Toggle* t : toggles)
      s += t->isOn ? '1' : '0';
    return s;
  }
};

struct ClickSequence {
  const char* name;
  bool grouped;
  bool allowSwitchOff;
  std::vector<int> clicks;
  std::vector<std::string> states;  // after each click
};

TEST_F(ToggleTest, ClicksFollowTheGroupsRules) {
  const ClickSequence sequences[] = {
      {"alone", false, false, {0, 0, 1}, {"100", "000", "010"}},
      {"group", true, false, {0, 1, 1, 2}, {"100", "010", "010", "001"}},
      {"group that may switch off", true, true, {0, 0, 2, 1}, {"100", "000", "001", "010"}},
  };
  for (const ClickSequence& s : sequences) {
    SCOPED_TRACE(s.name);
    toggles.clear();
    for (engine::SceneObject* o : canvas->Children())
      o->SetActive(false);
    ToggleGroup* group = nullptr;
    if (s.grouped) {
      group = &scene->CreateObject("Group").AddComponent<ToggleGroup>();
      group->allowSwitchOff = s.allowSwitchOff;
    }
    MakeToggles(3, group);
    for (std::size_t i = 0; i < s.clicks.size(); ++i) {
      Tap(Position(s.clicks[i]));
      EXPECT_EQ(States(), s.states[i]) << "after click " << i;
    }
  }
}

TEST_F(ToggleTest, EveryChangeIsHeardOnceAfterAllValuesChanged) {
  auto& group = scene->CreateObject("Group").AddComponent<ToggleGroup>();
  MakeToggles(3, &group);
  // A listener that reads the others when it hears: they must already be off.
  std::string seenByOne;
  toggles[1]->OnValueChanged.Subscribe([&](bool) { seenByOne = States(); });

  Tap(Position(0));
  Tap(Position(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"0:on", "0:off", "1:on"}));
  EXPECT_EQ(seenByOne, "010");
  EXPECT_EQ(group.FirstOn(), toggles[1]);

  // Game code may turn the last one off even where a click may not.
  heard.clear();
  toggles[1]->SetIsOn(false);
  toggles[1]->SetIsOn(false);
  EXPECT_EQ(States(), "000");
  EXPECT_EQ(heard, (std::vector<std::string>{"1:off"}));
  EXPECT_EQ(group.FirstOn(), nullptr);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), "001");

  // A toggle that is not interactable ignores clicks.
  toggles[0]->interactable = false;
  Tap(Position(0));
  EXPECT_EQ(States(), "001");
}

}  // namespace
