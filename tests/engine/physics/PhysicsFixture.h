// A host with one scene built in the test, stepped one physics step (0.02 s) per frame, and
// helpers that make the usual bodies and colliders.
#pragma once

#include <functional>
#include <string>

#include "engine/host/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "support/HostFixture.h"

namespace physics_test {

class PhysicsFixture : public testing_support::HostFixture {
 protected:
  PhysicsFixture() { frameSeconds = 0.02; }

  // Makes the host and loads the scene `build` makes.
  engine::Host& Start(std::function<void(engine::Scene&)> build) {
    TearDown();  // one host at a time, so that a test may start again
    engine::BuildList list;
    list.Add("scenes/test/Physics.scene", std::move(build));
    engine::Host& host = MakeHost(std::move(list));
    host.Start(0);
    return host;
  }
  engine::Physics& Physics() { return Host().Physics(); }
  engine::SceneObject* Find(const char* name) { return Host().Scenes().FindObject(name); }

 public:
  // Scene builders, for scenes made outside a test body too.

  static engine::SceneObject& Object(engine::Scene& scene, const std::string& name,
                                     glm::vec3 position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    return o;
  }
  // A static box collider.
  static engine::BoxCollider& Box(engine::Scene& scene, const std::string& name, glm::vec3 position,
                                  glm::vec3 size) {
    engine::BoxCollider& box = Object(scene, name, position).AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }
  // A dynamic (or kinematic) body with one sphere collider.
  static engine::RigidBody& Ball(engine::Scene& scene, const std::string& name, glm::vec3 position,
                                 float radius = 0.25f, bool kinematic = false) {
    engine::SceneObject& o = Object(scene, name, position);
    o.AddComponent<engine::SphereCollider>().radius = radius;
    engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
    body.isKinematic = kinematic;
    return body;
  }
};

}  // namespace physics_test
