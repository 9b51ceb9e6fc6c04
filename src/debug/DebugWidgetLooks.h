// How the development panels' toggles and text fields show their state: the UI toolkit draws
// images and labels only, so these copy the state into them after every frame.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

// A toggle's image tinted, and optionally a label captioned, by its state.
class DebugToggleLook : public engine::Component {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> label;  // may be null
  engine::Color onColor = engine::Color::White();
  engine::Color offColor = engine::Color::White();
  std::string onText = "ON";
  std::string offText = "OFF";

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
  void OnAfterFrame() override { Apply(); }
};

// A text field's text in a label, with a caret and a lighter background while it has the focus.
class DebugTextFieldLook : public engine::Component {
 public:
  engine::Ref<engine::TextField> field;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> label;
  engine::Color idleColor = engine::Color::White();
  engine::Color focusedColor = engine::Color::White();

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
  void OnAfterFrame() override { Apply(); }
};
