// A bare-world joint's angular axis set as the game's physics sets a limit spring each step, for
// the references that compare a bare simulation world with ours: free well inside [lo, hi], and
// near or past the range a soft limit whose stop error reduction and mixing are those of a spring
// `k` and damper `c` past it (the mixing divided by the axis's inverse inertia, as the solver
// scales it by the row's mass). With no spring the limit is hard, at the world's own values.
// The constraint's transforms must be current (calculateTransforms) when a spring is given.
#pragma once

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

namespace bench {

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
