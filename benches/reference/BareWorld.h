// The bare simulation worlds that the references set beside ours (the speed script's doll world
// and the ragdoll benchmark): the library's usual world with a ground box, and a joint's angular
// axis set as the game's physics sets a limit spring each step.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

namespace bench {

// The library's usual world under gravity. Bodies and joints added to the lists are taken out of
// the world before it goes.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
  std::unique_ptr<btCollisionObject> ground;

  BareWorld() { world.setGravity({0, -9.81f, 0}); }
  ~BareWorld() {
    for (auto& j : joints)
      world.removeConstraint(j.get());
    for (auto& b : bodies)
      world.removeRigidBody(b.get());
    if (ground) world.removeCollisionObject(ground.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // A static box half a metre thick whose top is the plane y = 0.
  void AddGround(float halfWidth) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(halfWidth, 0.5f, halfWidth)));
    ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(shapes.back().get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    world.addCollisionObject(ground.get());
  }
};

// A joint's angular axis as the game sets a limit spring: free well inside [lo, hi], and
// near or past the range a soft limit whose stop error reduction and mixing are those of a spring
// `k` and damper `c` past it (the mixing divided by the axis's inverse inertia, as the solver
// scales it by the row's mass). With no spring the limit is hard, at the world's own values.
// The constraint's transforms must be current (calculateTransforms) when a spring is given.
inline void SetSoftLimit(btGeneric6DofSpring2Constraint& j, int axis, float lo, float hi, float k,
                         float c, float step, const btContactSolverInfo& world) {
  j.setLimit(3 + axis, lo, hi);
  float erp = world.m_erp;
  float cfm = world.m_globalCfm;
  if (k > 0.f) {
    const btVector3 turn = j.getAxis(axis);
    const float speed =
        std::abs((j.getRigidBodyA().getAngularVelocity() - j.getRigidBodyB().getAngularVelocity())
                     .dot(turn));
    const float reach = 2.f * speed * step + 0.05f;
    const float angle = j.getAngle(axis);
    if (lo < hi && angle > lo + reach && angle < hi - reach) {
      j.setLimit(3 + axis, 1, -1);  // free
      return;
    }
    const float hkc = step * k + c;
    const float invInertia = turn.dot(j.getRigidBodyA().getInvInertiaTensorWorld() * turn) +
                             turn.dot(j.getRigidBodyB().getInvInertiaTensorWorld() * turn);
    erp = step * k / hkc;
    cfm = 1.f / (step * hkc * invInertia);
  }
  j.setParam(BT_CONSTRAINT_STOP_ERP, erp, 3 + axis);
  j.setParam(BT_CONSTRAINT_STOP_CFM, cfm, 3 + axis);
}

}  // namespace bench
