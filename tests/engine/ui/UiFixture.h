// A loaded scene with a canvas, an input state and the pointer dispatcher, stepped by hand: each
// Frame() applies the queued input and runs the dispatcher, as the host will right after its input
// step. At the default 1080 x 1920 screen, reference units are pixels.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/input/InputState.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/UiEvents.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
 protected:
  engine::LoadedScenes scenes;
  engine::InputState input;
  engine::UiEvents events;
  glm::ivec2 screen{1080, 1920};
  engine::Scene* scene = nullptr;
  engine::SceneObject* canvas = nullptr;

  UiFixture() {
    scenes.Builds().Add("scenes/test/Ui.scene", [](engine::Scene&) {});
    scenes.LoadNow(0);
    scene = scenes.Active();
    canvas = &MakeCanvas("Canvas");
  }

  engine::SceneObject& MakeCanvas(std::string name, int sortOrder = 0) {
    engine::SceneObject& o = scene->CreateObject(std::move(name));
    o.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
  }

  // An element of `size` whose centre sits at `centre` of its parent (bottom-left anchored, so
  // under the canvas at 1080 x 1920 `centre` is in screen pixels).
  engine::SceneObject& MakeElement(std::string name, engine::SceneObject* parent, glm::vec2 centre,
                                   glm::vec2 size) {
    engine::SceneObject& o = scene->CreateObject(std::move(name), parent ? parent : canvas);
    auto& r = o.AddComponent<engine::LayoutRectangle>();
    r.anchorMin = r.anchorMax = glm::vec2{0.f};
    r.anchoredPosition = centre;
    r.size = size;
    return o;
  }

  // A button with an image, 200 x 100 unless told, counting its clicks.
  engine::Button& MakeButton(std::string name, glm::vec2 centre,
                             engine::SceneObject* parent = nullptr,
                             glm::vec2 size = {200.f, 100.f}) {
    engine::SceneObject& o = MakeElement(std::move(name), parent, centre, size);
    o.AddComponent<engine::Image>();
    auto& b = o.AddComponent<engine::Button>();
    int& count = m_Clicks.emplace_back(0);
    b.OnClick.Subscribe([&count] { ++count; });
    m_ClickOwners.push_back(&b);
    return b;
  }

  int Clicks(const engine::Button& b) const {
    for (std::size_t i = 0; i < m_ClickOwners.size(); ++i) {
      if (m_ClickOwners[i] == &b) return m_Clicks[i];
    }
    ADD_FAILURE() << "not made by MakeButton";
    return -1;
  }

  void Frame() {
    input.BeginFrame();
    events.Process(input, scenes, screen);
    scenes.RunAfterFrame();
  }
  void Down(glm::vec2 p) { input.Push({engine::InputEvent::Type::PointerDown, p, {}}); }
  void Move(glm::vec2 p) { input.Push({engine::InputEvent::Type::PointerMove, p, {}}); }
  void Up(glm::vec2 p) { input.Push({engine::InputEvent::Type::PointerUp, p, {}}); }
  void Key(std::string key) { input.Push({engine::InputEvent::Type::Key, {}, std::move(key)}); }
  // Press in one frame, release in the next.
  void Tap(glm::vec2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }

 private:
  std::deque<int> m_Clicks;
  std::vector<const engine::Button*> m_ClickOwners;
};

}  // namespace ui_test
