// Keeps a doll that starts seated sitting up until someone takes hold of it: a limp body on a
// bench slumps over in a second, so while held every joint of the doll is a near-stiff one about
// the seated pose. The first spring joint that links one of the doll's bodies (a drag handle that
// grabs a limb) lets it go: every joint gets back its lying rest, limits and springs, and the
// body is limp from that step on.
#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpringJoint;
}

namespace content {

class SeatedHold : public engine::Component {
 public:
  // How far each joint may give about the seated pose while held, degrees.
  static constexpr float kGive = 3.f;

  // Holds `joint` with `seatedRest` as its rest until the release; what it had is put back then.
  void Hold(engine::ConfigurableJoint& joint, const glm::quat& seatedRest);
  // Lets every held joint go (once; later calls do nothing).
  void Release();
  bool Holding() const { return !m_Released; }

 protected:
  void OnPhysicsStep() override;

 private:
  struct Held {
    engine::Ref<engine::ConfigurableJoint> joint;
    std::optional<glm::quat> rest;
    engine::JointLimit lowX, highX, y, z;
    engine::JointSpring xSpring, yzSpring;
  };
  std::vector<Held> m_Held;
  std::vector<engine::SpringJoint*> m_Springs;  // kept between steps: no allocation per step
  bool m_Released = false;
};

}  // namespace content
