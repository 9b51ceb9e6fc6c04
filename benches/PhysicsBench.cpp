// A ragdoll of 11 bodies on limited, sprung joints lying on the ground, one hand dragged round in
// circles by a spring to a kinematic handle: time per physics step through our facility (host
// frames of one step each) against the same bodies and joints in a bare simulation world, and
// heap allocations per step of each, counted at the C allocator (the simulation's own allocator
// included).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/host/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "reference/BareWorld.h"

namespace {

// --- the ragdoll, lying on its back along x ---
enum class Kind { Box, Sphere, Capsule };
// One row of the ragdoll table, which both builds below read, so that the two runs time the same
// bodies. A row's parent must stand above it: BuildRagdollScene takes the parent from the bodies
// made so far, and a later one would still be null.
struct Part {
  const char* name;
  int parent;  // -1: the root
  glm::vec3 position;
  Kind kind;
  glm::vec3 size;  // box: extents; sphere: x radius; capsule: x radius, y height (along x)
  float mass;
  glm::vec3 anchor;  // world, where it joins its parent
};
constexpr float kY = 0.12f;
const Part kParts[] = {
    {"Hips", -1, {0.1f, kY, 0}, Kind::Box, {0.3f, 0.2f, 0.3f}, 10.f, {}},
    {"Chest", 0, {0.45f, kY, 0}, Kind::Box, {0.35f, 0.22f, 0.35f}, 12.f, {0.275f, kY, 0}},
    {"Head", 1, {0.75f, kY, 0}, Kind::Sphere, {0.11f, 0, 0}, 4.f, {0.63f, kY, 0}},
    {"UpperArmL", 1, {0.43f, kY, 0.26f}, Kind::Capsule, {0.05f, 0.3f, 0}, 2.f, {0.58f, kY, 0.26f}},
    {"LowerArmL",
     3,
     {0.14f, kY, 0.26f},
     Kind::Capsule,
     {0.045f, 0.28f, 0},
     1.5f,
     {0.28f, kY, 0.26f}},
    {"UpperArmR",
     1,
     {0.43f, kY, -0.26f},
     Kind::Capsule,
     {0.05f, 0.3f, 0},
     2.f,
     {0.58f, kY, -0.26f}},
    {"LowerArmR",
     5,
     {0.14f, kY, -0.26f},
     Kind::Capsule,
     {0.045f, 0.28f, 0},
     1.5f,
     {0.28f, kY, -0.26f}},
    {"UpperLegL", 0, {-0.26f, kY, 0.1f}, Kind::Capsule, {0.07f, 0.42f, 0}, 7.f, {-0.05f, kY, 0.1f}},
    {"LowerLegL", 7, {-0.7f, kY, 0.1f}, Kind::Capsule, {0.05f, 0.42f, 0}, 4.f, {-0.48f, kY, 0.1f}},
    {"UpperLegR",
     0,
     {-0.26f, kY, -0.1f},
     Kind::Capsule,
     {0.07f, 0.42f, 0},
     7.f,
     {-0.05f, kY, -0.1f}},
    {"LowerLegR",
     9,
     {-0.7f, kY, -0.1f},
     Kind::Capsule,
     {0.05f, 0.42f, 0},
     4.f,
     {-0.48f, kY, -0.1f}},
};
// Must equal the number of rows in kParts. The loops that make joints run to this count, while the
// bare world makes its bodies from the whole table.
constexpr int kPartCount = 11;
// An index into kParts, so it has to follow the row if the table is reordered.
constexpr int kDraggedPart = 4;                                                // the left forearm
constexpr float kLowX = -20.f, kHighX = 20.f, kSwingY = 30.f, kSwingZ = 45.f;  // degrees
constexpr float kLimitSpring = 40.f, kLimitDamper = 4.f;
constexpr float kHandleSpring = 200.f, kHandleDamper = 10.f, kHandleRest = 0.3f;
// In seconds. The facility's run steps its host by 20000 microseconds a frame, which is this same
// length; change both together.
constexpr float kStep = 0.02f;

// A circle of radius 0.2 at height 0.6, centred over the forearm's starting x and z. The position
// depends on the step number alone, so both runs drag along the same path: step 0 gives (0.34,
// 0.6, 0.26), and a turn takes about 157 steps (2 pi / 0.04).
glm::vec3 HandleAt(int step) {
  const float t = float(step) * kStep * 2.f;  // 2 rad/s
  return {0.14f + 0.2f * std::cos(t), 0.6f, 0.26f + 0.2f * std::sin(t)};
}

// --- through the facility ---
void BuildRagdollScene(engine::Scene& scene) {
  engine::SceneObject& ground = scene.CreateObject("Ground");
  // The box is 1 thick, so its centre at -0.5 puts its top at y = 0. The parts' centres are at
  // 0.12 and the thickest reaches 0.11 below its own, so nothing starts inside the ground.
  ground.GetTransform().SetLocalPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
  engine::RigidBody* bodies[kPartCount] = {};
  for (int i = 0; i < kPartCount; ++i) {
    const Part& p = kParts[i];
    engine::SceneObject& o = scene.CreateObject(p.name);
    o.GetTransform().SetLocalPosition(p.position);
    if (p.kind == Kind::Box) {
      o.AddComponent<engine::BoxCollider>().size = p.size;
    } else if (p.kind == Kind::Sphere) {
      o.AddComponent<engine::SphereCollider>().radius = p.size.x;
    } else {
      auto& c = o.AddComponent<engine::CapsuleCollider>();
      c.radius = p.size.x;
      c.height = p.size.y;
      c.direction = 0;
    }
    engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
    body.mass = p.mass;
    bodies[i] = &body;
    if (p.parent < 0) continue;
    auto& j = o.AddComponent<engine::ConfigurableJoint>();
    j.connectedBody = bodies[p.parent];
    // From world space to the part's own. Subtracting is enough because no part starts turned: the
    // left forearm's anchor is 0.28 - 0.14 = 0.14 along x, half its length, which is its end.
    j.anchor = p.anchor - p.position;
    j.lowAngularXLimit.limit = kLowX;
    j.highAngularXLimit.limit = kHighX;
    j.angularYLimit.limit = kSwingY;
    j.angularZLimit.limit = kSwingZ;
    j.angularXLimitSpring = {kLimitSpring, kLimitDamper};
    j.angularYZLimitSpring = {kLimitSpring, kLimitDamper};
  }
  engine::SceneObject& handle = scene.CreateObject("Handle");
  handle.GetTransform().SetLocalPosition(HandleAt(0));
  handle.AddComponent<engine::RigidBody>().isKinematic = true;
  auto& spring = bodies[kDraggedPart]->Object().AddComponent<engine::SpringJoint>();
  spring.connectedBody = handle.GetComponent<engine::RigidBody>();
  spring.spring = kHandleSpring;
  spring.damper = kHandleDamper;
  // Equal distances leave no slack range, to match the single rest length in BareRagdoll::Step.
  spring.minDistance = spring.maxDistance = kHandleRest;
}

// Moves the handle every physics step.
class HandleDriver : public engine::Component {
 protected:
  // Counts before it moves: the scene already placed the handle at HandleAt(0), so the first step
  // goes to HandleAt(1), as in the bare world.
  void OnPhysicsStep() override {
    GetComponent<engine::RigidBody>()->MovePosition(HandleAt(++m_Step));
  }

 private:
  int m_Step = 0;
};

struct Measured {
  double usPerStep = 0;
};
// Written by BM_RagdollBareWorld and read by BM_RagdollThroughFacility. It stays 0 when the bare
// run was filtered out, and then no ratio is reported.
Measured g_Bare;

void BM_RagdollThroughFacility(benchmark::State& state) {
  engine::HostOptions options;
  options.buildList.Add("scenes/bench/Ragdoll.scene", BuildRagdollScene);
  engine::Host host(std::move(options));
  host.Start(0);
  host.Scenes().FindObject("Handle")->AddComponent<HandleDriver>();
  for (int i = 0; i < 100; ++i)
    host.StepFrame(20000);  // settled, and past every first-frame callback
  // The parts start less than 1 from the origin, so one more than 5 away means the joints gave way
  // and the timing would be of something else.
  for (const Part& p : kParts) {
    if (glm::length(host.Scenes().FindObject(p.name)->GetTransform().Position()) > 5.f) {
      state.SkipWithError("the ragdoll came apart");
      return;
    }
  }

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  // The results are divided by the physics steps really made, not by the frames.
  const std::int64_t stepsBefore = host.Physics().StepCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    host.StepFrame(20000);
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  const double steps = double(host.Physics().StepCount() - stepsBefore);
  state.counters["us_per_step"] = us / steps;
  state.counters["allocs_per_step"] = double(bench::AllocationCount() - allocationsBefore) / steps;
  if (g_Bare.usPerStep > 0) state.counters["ratio_vs_bare"] = (us / steps) / g_Bare.usPerStep;
}

// --- the same in a bare world ---
struct BareRagdoll : bench::BareWorld {
  // Kept apart from bodies, because the joints and Step index bodies by row of kParts.
  std::unique_ptr<btRigidBody> handle;
  int step = 0;

  static btVector3 V(glm::vec3 v) { return {v.x, v.y, v.z}; }

  BareRagdoll() {
    AddGround(5.f);
    for (const Part& p : kParts) {
      // Bullet takes half extents for a box, and for a capsule the length between the centres of
      // its round ends. The table holds full sizes, so an upper arm of 0.3 with radius 0.05
      // becomes 0.3 - 2 * 0.05 = 0.2.
      if (p.kind == Kind::Box)
        shapes.push_back(std::make_unique<btBoxShape>(V(p.size * 0.5f)));
      else if (p.kind == Kind::Sphere)
        shapes.push_back(std::make_unique<btSphereShape>(p.size.x));
      else
        shapes.push_back(std::make_unique<btCapsuleShapeX>(p.size.x, p.size.y - 2.f * p.size.x));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(p.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shapes.back().get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), V(p.position));
      info.m_angularDamping = 0.05f;
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < kPartCount; ++i) {
      const Part& p = kParts[i];
      if (p.parent < 0) continue;
      // The same world point seen from each body. For the left forearm that is 0.14 along x from
      // its own centre and -0.15 from the upper arm's, both at x = 0.28.
      const btTransform frameA(btQuaternion::getIdentity(), V(p.anchor - p.position));
      const btTransform frameB(btQuaternion::getIdentity(),
                               V(p.anchor - kParts[p.parent].position));
      auto j = std::make_unique<btGeneric6DofSpring2Constraint>(*bodies[i], *bodies[p.parent],
                                                                frameA, frameB, RO_XYZ);
      // Axes 0 to 2 are the linear ones, and equal limits of 0 lock them, so the anchors stay
      // together. The angular limits are set anew in each Step.
      for (int a = 0; a < 3; ++a) {
        j->setLimit(a, 0, 0);
        j->setParam(BT_CONSTRAINT_STOP_ERP, world.getSolverInfo().m_erp, a);
        j->setParam(BT_CONSTRAINT_STOP_CFM, world.getSolverInfo().m_globalCfm, a);
      }
      // True turns off collisions between the two joined bodies. Some touch from the start: the
      // thigh's capsule ends at x = -0.05, just where the hips' box begins.
      world.addConstraint(j.get(), true);
      joints.push_back(std::move(j));
    }
    shapes.push_back(std::make_unique<btSphereShape>(0.02f));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), V(HandleAt(0)));
    handle = std::make_unique<btRigidBody>(info);
    handle->setCollisionFlags(handle->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without this Bullet could put the handle to sleep and stop working out its velocity, which
    // the damper in Step uses.
    handle->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(handle.get());
  }
  // The world holds a bare pointer to the handle, and this struct's members are destroyed before
  // the base's world, so the handle has to leave it first.
  ~BareRagdoll() { world.removeRigidBody(handle.get()); }

  // The same per-step work as the facility's: limit springs as soft limits (the stop error
  // reduction and mixing of a spring and damper past the limit, on only near the limit), and the
  // handle's spring force.
  void Step() {
    const float deg = 0.017453292f;
    const float lo[3] = {kLowX * deg, -kSwingY * deg, -kSwingZ * deg};
    const float hi[3] = {kHighX * deg, kSwingY * deg, kSwingZ * deg};
    for (auto& j : joints) {
      // Brings the joint's angles up to date with its bodies before the limits are set.
      j->calculateTransforms();
      for (int a = 0; a < 3; ++a)
        bench::SetSoftLimit(*j, a, lo[a], hi[a], kLimitSpring, kLimitDamper, kStep,
                            world.getSolverInfo());
    }
    handle->setWorldTransform(btTransform(btQuaternion::getIdentity(), V(HandleAt(++step))));
    btRigidBody& limb = *bodies[kDraggedPart];
    const btVector3 d = handle->getWorldTransform().getOrigin() - limb.getCenterOfMassPosition();
    const float length = d.length();
    // With the handle at the limb's centre there is no direction to pull in, and the division
    // would be by zero.
    if (length > 1e-6f) {
      const btVector3 n = d / length;
      const float force =
          kHandleSpring * (length - kHandleRest) +
          kHandleDamper * (handle->getLinearVelocity() - limb.getLinearVelocity()).dot(n);
      // Bullet does not wake a sleeping body when a force is applied to it. A positive force pulls
      // towards the handle: at the starting distance of 0.52, with both at rest, it is 200 * (0.52
      // - 0.3) = 44.
      limb.activate(true);
      limb.applyCentralForce(n * force);
    }
    // Zero substeps makes Bullet advance by exactly one step of the given length, with no leftover
    // time carried over.
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_RagdollBareWorld(benchmark::State& state) {
  BareRagdoll ragdoll;
  // The same 100 steps of settling as the facility's run gets, so that both are measured from a
  // like state.
  for (int i = 0; i < 100; ++i)
    ragdoll.Step();
  for (auto& b : ragdoll.bodies) {
    if (b->getCenterOfMassPosition().length() > 5.f) {
      state.SkipWithError("the bare ragdoll came apart");
      return;
    }
  }
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::int64_t steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ragdoll.Step();
    ++steps;
  }
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  g_Bare.usPerStep = us / double(steps);
  state.counters["us_per_step"] = g_Bare.usPerStep;
  state.counters["allocs_per_step"] =
      double(bench::AllocationCount() - allocationsBefore) / double(steps);
}

// The bare world first, so that the facility's run can report the ratio.
BENCHMARK(BM_RagdollBareWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollThroughFacility)->Unit(benchmark::kMicrosecond);

}  // namespace
