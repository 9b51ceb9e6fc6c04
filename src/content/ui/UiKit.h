// Small helpers that scene builders use to lay out screens: rectangles, labels, images, buttons.
// Positions and sizes are reference units of the 1080 x 1920 screen.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "content/Palette.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

namespace content::ui {

// A screen canvas with a full-screen rectangle.
engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);

// A child that fills its parent.
engine::SceneObject& Stretch(engine::SceneObject& parent, const std::string& name);
// A child of `size`, its centre at `anchor` (a fraction of the parent) + `offset`.
engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size);

// A full-screen view root: a rectangle that fills its parent and a group for its fades.
engine::GroupAlpha& ViewRoot(engine::SceneObject& parent, const std::string& name);

engine::Label& AddLabel(engine::SceneObject& object, const std::string& text, float fontSize,
                        engine::Color color = palette::kText);
// White leaves the sprite's own colours (the coin, the faces); the sprite's aspect is filled in
// for preserveAspect.
engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                        engine::Color color = engine::Color::White());

// A button with a panel image and a caption; a wide one gets the wide panel, whose ends stay round.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size, engine::Color panel);

// A round button with a white icon on it (the pause and settings buttons).
engine::Button& MakeIconButton(engine::SceneObject& parent, const std::string& name,
                               const std::string& icon, glm::vec2 anchor, glm::vec2 offset,
                               float diameter, engine::Color panel);

// A large rounded card of `size` centred at `anchor`, sharp at any size: drawn from a cross of two
// bars and a disc in each corner (one panel sprite stretched this large would blur its edges). It
// takes no touches.
engine::SceneObject& MakeRoundedCard(engine::SceneObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 size, engine::Color colour,
                                     float cornerRadius = 64.f);

// A tall gauge: a rounded frame, and inside it a fill that rises from the bottom with its image's
// fillAmount (0 empty, 1 full). Returns the fill.
engine::Image& MakeGauge(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, engine::Color frame, engine::Color fill);

}  // namespace content::ui
