// Walking the UI in drawing order, shared by the draw list and the pointer dispatcher.
#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Canvas;
class LoadedScenes;

class UiTree {
 public:
  // The enabled canvases on active objects with no canvas above them, bottom first: by sortOrder,
  // equal ones in hierarchy order. Fills `out` (cleared first; it keeps its memory).
  static void CanvasesInDrawOrder(const LoadedScenes& scenes, std::vector<Canvas*>& out);

  // Calls visit(object) for `root` and every active object below it, depth first, parents
  // before children, children in order: the drawing order within one canvas.
  template <class Visit>
  static void ForEachInDrawOrder(SceneObject& root, Visit&& visit) {
    if (!root.ActiveInHierarchy()) return;
    visit(root);
    for (SceneObject* child : root.Children())
      ForEachInDrawOrder(*child, visit);
  }

  // Whether `a` comes before `b` in hierarchy order; both must be in the same scene.
  static bool HierarchyBefore(const SceneObject& a, const SceneObject& b);
};

}  // namespace engine
