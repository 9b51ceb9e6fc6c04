#include "engine/ui/UiTree.h"

#include <algorithm>
#include <functional>

#include "engine/scene/LoadedScenes.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

int Depth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent())
    ++depth;
  return depth;
}

}  // namespace

bool UiTree::HierarchyBefore(const SceneObject& a, const SceneObject& b) {
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  int dx = Depth(a);
  int dy = Depth(b);
  for (; dx > dy; --dx)
    x = x->Parent();
  if (x == y) return false;  // b is a itself or above it: parents come first
  for (; dy > dx; --dy)
    y = y->Parent();
  if (x == y) return true;  // a is above b
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();
}

void UiTree::CanvasesInDrawOrder(const LoadedScenes& scenes, std::vector<Canvas*>& out) {
  out.clear();
  scenes.FindAll(out);
  std::erase_if(out, [](const Canvas* c) {
    const SceneObject* parent = c->Object().Parent();
    return !c->Enabled() || (parent && parent->GetComponentInParent<Canvas>());
  });
  // Equal sort orders: the active scene's canvases first, then the other scenes' (the survivors
  // of scene loads), each scene in hierarchy order.
  const Scene* active = scenes.Active();
  std::sort(out.begin(), out.end(), [active](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    const Scene* sa = &a->Object().GetScene();
    const Scene* sb = &b->Object().GetScene();
    if (sa != sb) {
      if (sa == active || sb == active) return sa == active;
      if (sa->Path() != sb->Path()) return sa->Path() < sb->Path();
      return std::less<const Scene*>{}(sa, sb);
    }
    return HierarchyBefore(a->Object(), b->Object());
  });
}

}  // namespace engine
