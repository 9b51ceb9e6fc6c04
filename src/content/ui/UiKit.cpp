#include "content/ui/UiKit.h"

#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"

namespace content::ui {

engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& root = scene.CreateObject(name);
  root.SetLayer(engine::Layers::ToIndex("UI"));
  root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  auto& rect = root.AddComponent<engine::LayoutRectangle>();
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.size = {0.f, 0.f};
  return root;
}

engine::SceneObject& Stretch(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent);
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
  return image;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size, engine::Color panel) {
  engine::SceneObject& o = Place(parent, name, anchor, offset, size);
  AddImage(o, "rounded_panel", panel);
  auto& button = o.AddComponent<engine::Button>();
  engine::SceneObject& text = Stretch(o, "Caption");
  AddLabel(text, caption, size.y * 0.45f);
  return button;
}

}  // namespace content::ui
