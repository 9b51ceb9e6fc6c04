/*
 * Builds UI objects from a LayoutRectangle plus the visual or touch components they need, then
 * composes these into buttons, cards and gauges. MakeCanvas makes the root; Stretch and Place hang
 * children under a parent, and the larger helpers go through those two. Each child copies its
 * parent's layer as it is created, so a screen built top-down from the canvas stays on the UI
 * layer. No state is kept between calls: the returned references are the caller's handle for
 * further tuning.
 */
#include "content/ui/UiKit.h"

#include "engine/render/SpriteSheet.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& root = scene.CreateObject(name);
  root.SetLayer(engine::Layers::ToIndex("UI"));
  root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  auto& rect = root.AddComponent<engine::LayoutRectangle>();
  rect.anchorMin = {0.f, 0.f};
  // With the anchors on opposite corners the rectangle spans its parent, and the zero size adds
  // nothing to that span.
  rect.anchorMax = {1.f, 1.f};
  rect.size = {0.f, 0.f};
  return root;
}

engine::SceneObject& Stretch(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent);
  // The layer is read at this moment, so the parent needs its own layer before children are added.
  o.SetLayer(parent.Layer());
  auto& rect = o.AddComponent<engine::LayoutRectangle>();
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.size = {0.f, 0.f};
  return o;
}

engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent);
  o.SetLayer(parent.Layer());
  auto& rect = o.AddComponent<engine::LayoutRectangle>();
  // Both anchors on one point make `size` the full size instead of an addition to a span. Anchor
  // {0.5, 0} with offset {0, 200} puts the centre 200 units above the middle of the parent's
  // bottom edge.
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.anchoredPosition = offset;
  rect.size = size;
  return o;
}

engine::GroupAlpha& ViewRoot(engine::SceneObject& parent, const std::string& name) {
  return Stretch(parent, name).AddComponent<engine::GroupAlpha>();
}

engine::Label& AddLabel(engine::SceneObject& object, const std::string& text, float fontSize,
                        engine::Color color) {
  auto& label = object.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                        engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  // Looked up for this sprite only: code that assigns another sprite later must set spriteAspect
  // again too.
  image.spriteAspect = engine::SpriteSheet::Aspect(sprite);
  return image;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size, engine::Color panel) {
  engine::SceneObject& o = Place(parent, name, anchor, offset, size);
  // The wide panel starts at a ratio of 1.5: 300 x 200 takes "rounded_button", 299 x 200 takes
  // "rounded_panel".
  AddImage(o, size.x >= 1.5f * size.y ? "rounded_button" : "rounded_panel", panel);
  auto& button = o.AddComponent<engine::Button>();
  engine::SceneObject& text = Stretch(o, "Caption");
  // The text scales with the button's height: 160 high gives a font size of 72.
  AddLabel(text, caption, size.y * 0.45f);
  return button;
}

engine::Button& MakeIconButton(engine::SceneObject& parent, const std::string& name,
                               const std::string& icon, glm::vec2 anchor, glm::vec2 offset,
                               float diameter, engine::Color panel) {
  engine::SceneObject& o = Place(parent, name, anchor, offset, {diameter, diameter});
  AddImage(o, "circle", panel);
  auto& button = o.AddComponent<engine::Button>();
  engine::SceneObject& picture =
      Place(o, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {diameter * 0.6f, diameter * 0.6f});
  // The icon lets touches through to the disc, which carries the button.
  AddImage(picture, icon).raycastTarget = false;
  return button;
}

engine::SceneObject& MakeRoundedCard(engine::SceneObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 size, engine::Color colour,
                                     float cornerRadius) {
  engine::SceneObject& card = Place(parent, name, anchor, {0.f, 0.f}, size);
  const float r = cornerRadius;
  const auto piece = [&](const char* pieceName, const char* sprite, glm::vec2 at, glm::vec2 offset,
                         glm::vec2 pieceSize) {
    AddImage(Place(card, pieceName, at, offset, pieceSize), sprite, colour).raycastTarget = false;
  };
  // The bars cross so that only the four r-sized corner squares stay open: 900 x 1200 with r = 64
  // gives 900 x 1072 and 772 x 1200. Keep r at or below half the shorter side, or a bar's size
  // turns negative. The pieces overlap, so a translucent colour would blend more than once there.
  piece("Across", "", {0.5f, 0.5f}, {0.f, 0.f}, {size.x, size.y - 2.f * r});
  piece("Down", "", {0.5f, 0.5f}, {0.f, 0.f}, {size.x - 2.f * r, size.y});
  // The circle sprite's disc fills 96 % of it: drawn a little larger, it meets the bars.
  const glm::vec2 disc{2.f * r / 0.96f};
  // Each offset points inward by r, so the disc touches both edges of its corner. For r = 64 the
  // sprite is about 133.3 wide and its visible disc 128, which is 2r.
  piece("CornerBL", "circle", {0.f, 0.f}, {r, r}, disc);
  piece("CornerBR", "circle", {1.f, 0.f}, {-r, r}, disc);
  piece("CornerTL", "circle", {0.f, 1.f}, {r, -r}, disc);
  piece("CornerTR", "circle", {1.f, 1.f}, {-r, -r}, disc);
  return card;
}

engine::Image& MakeGauge(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, engine::Color frame,
                         engine::Color fill) {
  engine::SceneObject& o = Place(parent, name, anchor, offset, size);
  AddImage(o, "gauge_frame", frame).raycastTarget = false;
  // The fill lies just under the frame's rim, so that it shows from its bottom edge to its top.
  engine::SceneObject& inside = Stretch(o, "Fill");
  auto* rect = inside.GetComponent<engine::LayoutRectangle>();
  // These anchors replace the full stretch while the size stays zero, so the fill keeps its
  // proportions at any gauge size: 100 x 400 leaves a fill of 70 x 340.
  rect->anchorMin = {0.15f, 0.075f};
  rect->anchorMax = {0.85f, 0.925f};
  engine::Image& image = AddImage(inside, "gauge_fill", fill);
  image.raycastTarget = false;
  image.fillMethod = engine::Image::FillMethod::Vertical;
  image.fillOrigin = engine::Image::kOriginBottom;
  // Starts empty; the gauge shows nothing inside until the caller raises fillAmount.
  image.fillAmount = 0.f;
  return image;
}

}  // namespace content::ui
