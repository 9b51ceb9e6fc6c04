// The references that scripts/bench-speed.py sets our numbers beside, measured in the same run:
//   firstaid_reference doll-world STEPS   the game's doll (its bodies, shapes, masses, damping
//                                         and joints, read from a built doll) on a ground box in
//                                         a bare simulation world at the library's usual solver
//                                         count, stepped STEPS fixed steps with the same limit
//                                         springs as ours; prints "<seconds of wall time>"
//   firstaid_reference empty-window       an SDL window with an OpenGL context, cleared and shown
//                                         once, then closed: what any windowed start costs
//   firstaid_reference nothing            starts and ends: what any process linked as the game
//                                         is costs (SDL too is opened only when called)
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BareWorld.h"
#include "content/doll/Doll.h"
#include "engine/host/Host.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadiansPerDegree = 0.017453292f;

btVector3 V(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
btQuaternion Q(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}

// The joint's frame in its body's frame: X along the axis, Y along the secondary axis made square.
btMatrix3x3 JointBasis(glm::vec3 axis, glm::vec3 secondary) {
  if (glm::length(axis) < 1e-6f) axis = {1, 0, 0};
  axis = glm::normalize(axis);
  secondary -= axis * glm::dot(axis, secondary);
  if (glm::length(secondary) < 1e-6f)
    secondary = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  secondary = glm::normalize(secondary - axis * glm::dot(axis, secondary));
  const glm::vec3 third = glm::cross(axis, secondary);
  return btMatrix3x3(axis.x, secondary.x, third.x, axis.y, secondary.y, third.y, axis.z,
                     secondary.z, third.z);
}

struct Limits {
  float lo[3], hi[3], k[3], c[3];
};

struct DollWorld : bench::BareWorld {
  std::vector<Limits> limits;

  btCollisionShape* ShapeOf(const engine::Collider& collider) {
    const engine::ColliderShape s = collider.Shape();
    using K = engine::ColliderShape::Kind;
    if (s.kind == K::Box)
      shapes.push_back(std::make_unique<btBoxShape>(V(s.size * 0.5f)));
    else if (s.kind == K::Sphere)
      shapes.push_back(std::make_unique<btSphereShape>(s.radius));
    else if (s.direction == 0)
      shapes.push_back(std::make_unique<btCapsuleShapeX>(s.radius, s.height - 2.f * s.radius));
    else if (s.direction == 2)
      shapes.push_back(std::make_unique<btCapsuleShapeZ>(s.radius, s.height - 2.f * s.radius));
    else
      shapes.push_back(std::make_unique<btCapsuleShape>(s.radius, s.height - 2.f * s.radius));
    return shapes.back().get();
  }

  // Copies the doll's bodies and joints out of a scene built by the game's own doll builder.
  void CopyDoll(const content::DollParts& doll) {
    AddGround(10.f);
    std::vector<const engine::RigidBody*> owners;
    for (const auto& part : doll.parts) {
      const engine::SceneObject& o = *part.Get();
      const engine::RigidBody& rb = *o.GetComponent<engine::RigidBody>();
      btCollisionShape* shape = ShapeOf(*o.GetComponent<engine::Collider>());
      btVector3 inertia;
      shape->calculateLocalInertia(rb.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, shape, inertia);
      info.m_startWorldTransform =
          btTransform(Q(o.GetTransform().Rotation()), V(o.GetTransform().Position()));
      info.m_linearDamping = rb.linearDamping;
      info.m_angularDamping = rb.angularDamping;
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
      owners.push_back(&rb);
    }
    for (std::size_t i = 0; i < doll.parts.size(); ++i) {
      const engine::SceneObject& o = *doll.parts[i].Get();
      const auto* j = o.GetComponent<engine::ConfigurableJoint>();
      if (!j) continue;
      const auto other = std::find(owners.begin(), owners.end(), j->connectedBody.Get());
      if (other == owners.end()) continue;
      btRigidBody& a = *bodies[i];
      btRigidBody& b = *bodies[std::size_t(other - owners.begin())];
      const btTransform frameA(
          JointBasis(j->axis, j->secondaryAxis),
          a.getWorldTransform().invXform(V(o.GetTransform().TransformPoint(j->anchor))));
      const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
      for (int axis = 0; axis < 3; ++axis) {
        c->setLimit(axis, 0, 0);
        c->setParam(BT_CONSTRAINT_STOP_ERP, world.getSolverInfo().m_erp, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, world.getSolverInfo().m_globalCfm, axis);
      }
      world.addConstraint(c.get(), true);
      joints.push_back(std::move(c));
      const float y = std::min(std::abs(j->angularYLimit.limit), 89.9f) * kRadiansPerDegree;
      const float z = std::min(std::abs(j->angularZLimit.limit), 180.f) * kRadiansPerDegree;
      limits.push_back(
          {{std::min(j->lowAngularXLimit.limit, j->highAngularXLimit.limit) * kRadiansPerDegree, -y,
            -z},
           {std::max(j->lowAngularXLimit.limit, j->highAngularXLimit.limit) * kRadiansPerDegree, y,
            z},
           {j->angularXLimitSpring.spring, j->angularYZLimitSpring.spring,
            j->angularYZLimitSpring.spring},
           {j->angularXLimitSpring.damper, j->angularYZLimitSpring.damper,
            j->angularYZLimitSpring.damper}});
    }
  }

  // The limit springs as the game applies them (soft limits: stop error reduction and mixing of
  // a spring and damper past the limit), then one step.
  void Step() {
    const btContactSolverInfo& solver = world.getSolverInfo();
    for (std::size_t i = 0; i < joints.size(); ++i) {
      btGeneric6DofSpring2Constraint& j = *joints[i];
      const Limits& l = limits[i];
      j.calculateTransforms();
      for (int a = 0; a < 3; ++a)
        bench::SetSoftLimit(j, a, l.lo[a], l.hi[a], l.k[a], l.c[a], kStep, solver);
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

int DollWorldRun(long steps) {
  engine::HostOptions options;
  content::DollParts doll;
  options.buildList.Add("scenes/reference/Doll.scene", [&doll](engine::Scene& scene) {
    doll = content::BuildDoll(scene, nullptr, content::DollPose::OnBack, {0, 0, 0});
  });
  engine::Host host(std::move(options));
  if (!host.Start(0)) return 1;
  DollWorld world;
  world.CopyDoll(doll);
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < steps; ++i)
    world.Step();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f\n", seconds);
  return 0;
}

int EmptyWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "firstaid_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window =
      SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "firstaid_reference: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  clearColor(0.2f, 0.3f, 0.4f, 1.f);
  clear(0x00004000);  // the colour buffer
  SDL_GL_SwapWindow(window);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "doll-world" && argc == 3) return DollWorldRun(std::strtol(argv[2], nullptr, 10));
  if (mode == "empty-window") return EmptyWindow();
  if (mode == "nothing") return 0;
  std::fprintf(stderr, "usage: firstaid_reference doll-world STEPS | empty-window | nothing\n");
  return 2;
}
