#include "engine/ui/LayoutRectangle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using Frame = LayoutRectangle::Frame;

// The live FrameCache's number, 0 when none is; and the last number given.
std::uint32_t g_Cache = 0;
std::uint32_t g_LastCache = 0;

// The angle of the object's turn about z, radians: where its rotation takes the x axis.
float TurnAboutZ(const Transform& t) {
  const glm::vec3 x = t.LocalRotation() * glm::vec3{1.f, 0.f, 0.f};
  return std::atan2(x.y, x.x);
}

Frame CanvasFrame(const Canvas* canvas, glm::ivec2 screenSize) {
  // An element with no canvas above lays out as it would under a default one.
  const glm::ivec2 screen =
      canvas ? canvas->ScreenSize(screenSize) : Canvas::ResolveScreenSize(screenSize);
  const float s = Canvas::ScaleFactorFor(screen, canvas ? canvas->match : Canvas::kDefaultMatch);
  Frame f;
  f.linear = glm::mat2{s, 0.f, 0.f, s};
  f.rectMax = glm::vec2{screen} / s;
  return f;
}

std::array<glm::vec2, 4> CornersOf(const Frame& f) {
  const glm::vec2 local[4] = {
      f.rectMin, {f.rectMax.x, f.rectMin.y}, f.rectMax, {f.rectMin.x, f.rectMax.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i)
    out[i] = f.linear * local[i] + f.offset;
  return out;
}

}  // namespace

LayoutRectangle::FrameCache::FrameCache() : m_Outer(g_Cache == 0) {
  if (!m_Outer) return;
  if (++g_LastCache == 0) ++g_LastCache;  // 0 means none
  g_Cache = g_LastCache;
}

LayoutRectangle::FrameCache::~FrameCache() {
  if (m_Outer) g_Cache = 0;
}

// The frame of the nearest parent with a rectangle, or of the canvas.
Frame LayoutRectangle::ParentFrame(const SceneObject& object, glm::ivec2 screenSize,
                                   bool withRotation) {
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
    if (const auto* canvas = p->GetComponent<Canvas>()) return CanvasFrame(canvas, screenSize);
    if (p->GetComponent<LayoutRectangle>()) return FrameOf(*p, screenSize, withRotation);
  }
  return CanvasFrame(nullptr, screenSize);
}

Frame LayoutRectangle::FrameOf(const SceneObject& object, glm::ivec2 screenSize,
                               bool withRotation) {
  if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasFrame(canvas, screenSize);
  const auto* r = object.GetComponent<LayoutRectangle>();
  Kept* kept = r && g_Cache ? &r->m_Kept[withRotation ? 1 : 0] : nullptr;
  if (kept && kept->cache == g_Cache && kept->screenSize == screenSize) return kept->frame;
  const Frame parent = ParentFrame(object, screenSize, withRotation);
  if (!r) return parent;

  const glm::vec2 parentSize = parent.rectMax - parent.rectMin;
  const glm::vec2 a0 = parent.rectMin + r->anchorMin * parentSize;
  const glm::vec2 a1 = parent.rectMin + r->anchorMax * parentSize;
  const glm::vec2 ownSize = (a1 - a0) + r->size;
  const glm::vec2 pivotPoint = a0 + (a1 - a0) * r->pivot + r->anchoredPosition;

  const Transform& t = object.GetTransform();
  const glm::mat2 scale{t.LocalScale().x, 0.f, 0.f, t.LocalScale().y};
  glm::mat2 turn{1.f};
  // Unturned, the turn is exactly the identity: skip the trigonometry most elements would pay.
  if (withRotation && t.LocalRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) {
    const float a = TurnAboutZ(t);
    const float c = std::cos(a);
    const float s = std::sin(a);
    turn = glm::mat2{c, s, -s, c};  // columns: where x and y go
  }

  Frame f;
  f.linear = parent.linear * turn * scale;
  f.offset = parent.linear * pivotPoint + parent.offset;
  f.rectMin = -r->pivot * ownSize;
  f.rectMax = (glm::vec2{1.f} - r->pivot) * ownSize;
  if (kept) *kept = {g_Cache, screenSize, f};
  return f;
}

Rect LayoutRectangle::ScreenRect(glm::ivec2 screenSize) const {
  const auto corners = CornersOf(FrameOf(Object(), screenSize, false));
  // Without rotation the corners are an axis-aligned box; a negative scale only flips it.
  const glm::vec2 lo = glm::min(corners[0], corners[2]);
  const glm::vec2 hi = glm::max(corners[0], corners[2]);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::array<glm::vec2, 4> LayoutRectangle::Corners(glm::ivec2 screenSize) const {
  return CornersOf(FrameOf(Object(), screenSize, true));
}

bool LayoutRectangle::ContainsScreenPoint(glm::vec2 point, glm::ivec2 screenSize) const {
  const Frame f = FrameOf(Object(), screenSize, true);
  const float det = glm::determinant(f.linear);
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 local = glm::inverse(f.linear) * (point - f.offset);
  const glm::vec2 lo = glm::min(f.rectMin, f.rectMax);
  const glm::vec2 hi = glm::max(f.rectMin, f.rectMax);
  return local.x >= lo.x && local.x < hi.x && local.y >= lo.y && local.y < hi.y;
}

glm::vec2 LayoutRectangle::LocalSize(glm::ivec2 screenSize) const {
  const Frame f = FrameOf(Object(), screenSize, false);
  return f.rectMax - f.rectMin;
}

glm::vec2 LayoutRectangle::ParentPixelsPerUnit(glm::ivec2 screenSize) const {
  const Frame parent = ParentFrame(Object(), screenSize, false);
  return {parent.linear[0][0], parent.linear[1][1]};
}

Canvas* LayoutRectangle::FindCanvas() const {
  return Object().GetComponentInParent<Canvas>();
}

}  // namespace engine
