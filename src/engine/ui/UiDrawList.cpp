/*
 * Rebuilds the frame's list of images and labels by walking each canvas in drawing order.
 * Geometry, clip area and colour are copied into each item, but the image or label itself is only
 * pointed to, so an item must not outlive its component.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/scene/LoadedScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTree.h"

namespace engine {

void UiDrawList::Collect(const LoadedScenes& scenes, glm::ivec2 screenSize) {
  m_Items.clear();
  const LayoutRectangle::FrameCache frames;  // collecting moves nothing
  UiTree::CanvasesInDrawOrder(scenes, m_Canvases);
  for (Canvas* canvas : m_Canvases) {
    UiTree::ForEachInDrawOrder(canvas->Object(), [&](SceneObject& o) {
      const auto* layout = o.GetComponent<LayoutRectangle>();
      if (!layout) return;
      // Negative means not looked up yet. The value holds for the whole object, so at zero the
      // walk leaves all its remaining components too.
      float alpha = -1.f;  // looked up once per object, and only if it draws something
      for (const auto& c : o.Components()) {
        const auto* image = ComponentCast<const Image>(c.get());
        const auto* label = image ? nullptr : ComponentCast<const Label>(c.get());
        if ((!image && !label) || !c->Enabled()) continue;
        if (alpha < 0.f) alpha = GroupAlpha::AlphaAt(o);
        if (alpha <= 0.f) return;
        UiDrawItem& item = m_Items.emplace_back();
        item.alpha = alpha;
        item.rect = layout->ScreenRect(screenSize);
        item.corners = layout->Corners(screenSize);
        // The clip area stays unrotated and is meaningful only when this is true; otherwise the
        // item keeps its default empty rectangle.
        item.clipped = ScrollView::ClipArea(o, screenSize, item.clip);
        if (image) {
          item.kind = UiDrawItem::Kind::Image;
          item.image = image;
          item.visible = image->VisiblePart(screenSize);
          item.color = image->color;
        } else {
          item.kind = UiDrawItem::Kind::Label;
          item.label = label;
          item.textRect = label->TextRect(screenSize);
          item.color = label->color;
        }
      }
    });
  }
}

}  // namespace engine
