/*
 * Scales the doll's eyes, mouth and torso by the body mesh's shape weights. OnCreate stores each
 * part's own scale, and OnAfterFrame works from that stored value every time, so the changes never
 * pile up from frame to frame.
 */
#include "content/doll/BodyRig.h"

#include <glm/common.hpp>

#include "content/doll/Doll.h"

namespace content {

// The parts have to be assigned before this runs: an eye set later would keep a stored scale of
// zero and vanish.
void BodyRig::OnCreate() {
  for (std::size_t i = 0; i < eyes.size(); ++i)
    if (eyes[i]) m_EyeScale[i] = eyes[i]->GetTransform().LocalScale();
  if (mouth) m_MouthScale = mouth->GetTransform().LocalScale();
  if (torso) m_TorsoScale = torso->GetTransform().LocalScale();
}

void BodyRig::OnAfterFrame() {
  const engine::BlendShapeMesh* mesh = body.Get();
  if (!mesh) return;
  const auto weight = [mesh](int shape) { return mesh->GetWeight(shape) / 100.f; };
  const float closed = weight(kEyesClosedShape);
  const float startled = weight(kStartledFaceShape);
  const float open = weight(kMouthShape);

  // The eye's height (its local z, brow to chin) shuts; a startled eye grows every way.
  const float wide = glm::mix(1.f, kStartledEye, startled);
  for (std::size_t i = 0; i < eyes.size(); ++i) {
    if (!eyes[i]) continue;
    glm::vec3 s = m_EyeScale[i] * wide;
    s.z *= glm::mix(1.f, kShutEye, closed);
    eyes[i]->GetTransform().SetLocalScale(s);
  }
  if (mouth) {
    glm::vec3 s = m_MouthScale;
    // A startled face alone half opens the mouth: 1 + 0.5 * 1.6 = 1.8 times its height.
    s.z *= glm::mix(1.f, kOpenMouth, glm::max(open, 0.5f * startled));
    mouth->GetTransform().SetLocalScale(s);
  }
  if (torso) {
    // The larger weight counts, not the sum, so breathing on inflated lungs stays within
    // kInflatedChest.
    const float lungs = glm::max(weight(kChestBreathingShape), weight(kChestInflationShape));
    glm::vec3 s = m_TorsoScale;
    s.y *= glm::mix(1.f, kInflatedChest, lungs) *
           glm::mix(1.f, kPressedChest, weight(kChestCompressionShape));
    s.x *= glm::mix(1.f, 1.08f, lungs);
    torso->GetTransform().SetLocalScale(s);
  }
}

}  // namespace content
