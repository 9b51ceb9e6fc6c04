// The physics facility over the simulation library: registration of components, the per-step
// synchronisation of poses and tuning, trigger volumes, ray casts and taps.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletState.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ITapReceiver.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SimulationMemory.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr float kMaxRayLength = 1.0e5f;  // m: the simulation cannot take an infinite ray
constexpr float kMinMass = 0.001f;       // kg

// The simulation's heap is switched to recycled memory while the program starts, before any
// world exists: a block must be freed by the allocator that made it.
struct RecycledSimulationMemory {
  RecycledSimulationMemory() { UseRecycledSimulationMemory(); }
};
__attribute__((init_priority(101))) const RecycledSimulationMemory g_RecycledSimulationMemory;

std::uint64_t Key(Handle h) {
  return (std::uint64_t(h.index) << 32) | h.generation;
}
Handle FromKey(std::uint64_t key) {
  return Handle{std::uint32_t(key >> 32), std::uint32_t(key)};
}

// A trigger volume touching a collider, keyed by handles (pointers may be reused once freed).
struct TriggerPair {
  std::uint64_t trigger;
  std::uint64_t other;
  auto operator<=>(const TriggerPair&) const = default;
};

Collider* ResolveCollider(std::uint64_t key) {
  return dynamic_cast<Collider*>(Identity::Resolve(FromKey(key)));
}

// The collider behind a collision object and one of its compound child indices.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  switch (CollisionKind(object->getUserIndex())) {
    case CollisionKind::Body: {
      const auto* state = static_cast<const BodyState*>(object->getUserPointer());
      const auto& colliders = state->parts.colliders;
      if (colliders.empty()) return nullptr;
      if (childIndex < 0 || childIndex >= int(colliders.size())) return colliders.front();
      return colliders[std::size_t(childIndex)];
    }
    case CollisionKind::Static:
    case CollisionKind::Trigger:
      return static_cast<const ColliderState*>(object->getUserPointer())->owner;
  }
  return nullptr;
}

btTransform ToBulletPose(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// A child shape for `collider`, placed relative to a frame at (framePosition, frameRotation), with
// the collider object's world scale applied.
void AddChild(CompoundParts& parts, Collider& collider, const glm::vec3& framePosition,
              const glm::quat& frameRotation) {
  const Transform& t = collider.GetTransform();
  const ColliderShape desc = collider.Shape();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  std::unique_ptr<btCollisionShape> shape;
  switch (desc.kind) {
    case ColliderShape::Kind::Box:
      shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(desc.size) * scale * 0.5f));
      break;
    case ColliderShape::Kind::Sphere:
      shape = std::make_unique<btSphereShape>(std::abs(desc.radius) *
                                              std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Kind::Capsule: {
      const int a = desc.direction;
      const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      const float radius = std::abs(desc.radius) * across;
      const float cylinder = std::max(0.f, std::abs(desc.height) * scale[a] - 2.f * radius);
      if (a == 0)
        shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (a == 2)
        shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      else
        shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
    }
  }
  const glm::quat inverseFrame = glm::inverse(frameRotation);
  const glm::vec3 local = inverseFrame * (t.TransformPoint(desc.centre) - framePosition);
  const glm::quat localRotation = inverseFrame * t.Rotation();
  parts.compound.addChildShape(ToBulletPose(local, localRotation), shape.get());
  parts.shapes.push_back(std::move(shape));
  parts.colliders.push_back(&collider);
}

// The step's own narrow phase leaves trigger volumes out: they have no contact response, and
// what they touch is looked at once after the step, at the poses it left (UpdateTriggers).
// (Some of the library's pair algorithms ask the dispatcher too, when they are made: they are
// made while the trigger pass runs, with `triggerPass` set.)
struct TriggerlessDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool triggerPass = false;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // A trigger touches sleeping bodies too.
    if (triggerPass) return true;
    if (a->getUserIndex() == int(CollisionKind::Trigger) ||
        b->getUserIndex() == int(CollisionKind::Trigger))
      return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// Pools for the pairs of a scene: a doll, a car and a few props make well under a hundred. Past
// them the library allocates each one on its own.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// The solver's working arrays, reserved at their high for a doll scene with room to spare (a
// 30-level run peaks at 15 bodies, 64 contacts and 90 joint rows), so that the first steps of a
// scene, and a step that meets more contacts than any before it, do not grow them.
struct ReservedSolver : btSequentialImpulseConstraintSolver {
  ReservedSolver() {
    m_tmpSolverBodyPool.reserve(32);
    m_tmpSolverContactConstraintPool.reserve(128);
    m_tmpSolverContactFrictionConstraintPool.reserve(128);
    m_tmpSolverNonContactConstraintPool.reserve(256);
    m_orderTmpConstraintPool.reserve(128);
    m_orderFrictionConstraintPool.reserve(128);
    m_orderNonContactConstraintPool.reserve(256);
    m_tmpConstraintSizesPool.reserve(32);
  }
};

// Records every collider of `other` that truly touches the trigger (distance ≤ 0) as the pair's
// algorithm finds the points; the points are kept nowhere else, so none outlives its step.
struct TriggerTouches : btManifoldResult {
  TriggerTouches(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btManifoldResult(a, b) {}
  const btCollisionObject* trigger = nullptr;
  const btCollisionObject* other = nullptr;
  std::uint64_t triggerKey = 0;
  std::vector<TriggerPair>* out = nullptr;

  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth > 0.f) return;
    // Compound children come with their index on their side (the sides may be swapped).
    const bool triggerFirst = m_body0Wrap->getCollisionObject() == trigger;
    if (Collider* c = ColliderOf(other, triggerFirst ? m_index1 : m_index0))
      out->push_back({triggerKey, Key(c->GetHandle())});
  }
};

// The closest hit on the layers of a mask, passing through triggers unless asked.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  ClosestHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  LayerMask mask = kAllLayers;
  bool hitTriggers = false;
  int childIndex = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((std::uint32_t(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A trigger volume is the one kind of object without contact response.
    return hitTriggers || object->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
};

}  // namespace

struct Physics::World {
  btDefaultCollisionConfiguration configuration{SmallPools()};
  TriggerlessDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  ReservedSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  // Registered components, in the order they joined (the simulation's order: keep it stable).
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<ConfigurableJoint*> joints;
  std::vector<SpringJoint*> springs;
  bool structureDirty = true;
  int triggerCount = 0;

  // Trigger pairs touching after the last step, sorted; the scratch sets are reused every step.
  std::vector<TriggerPair> touching;
  std::vector<TriggerPair> found;
  struct PendingCall {
    TriggerPair pair;
    bool enter;
  };
  std::vector<PendingCall> calls;
  std::vector<ITapReceiver*> tapReceivers;
  // Nothing has ever been added to the simulation: the world is as made, and a scene load may
  // keep it rather than make another.
  bool pristine = true;

  // The watchdog's restores in the current step, and whether this world has logged one.
  int restoredThisStep = 0;
  const SceneObject* firstRestored = nullptr;
  const char* firstFault = nullptr;
  bool restoreLogged = false;

  World() {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    // Static colliders and triggers refresh their bounds themselves when they move.
    world.setForceUpdateAllAabbs(false);
    // The tree's nodes share their size of block with much else that is small (about 96 KiB).
    ReserveBroadphaseNodes(1024);
    touching.reserve(64);
    found.reserve(64);
    calls.reserve(64);
  }
  ~World() {
    // Anything still registered is unlinked by the owner before this runs (see DestroyStates).
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
  }

  std::uint32_t Filter(int layer, const std::uint32_t* rows) const {
    return rows[std::clamp(layer, 0, 31)];
  }

  // --- bodies ---
  void RemoveFromWorld(BodyState& s) {
    if (s.inWorld) world.removeRigidBody(s.body.get());
    s.inWorld = false;
  }

  void DestroyJoint(ConfigurableJoint& joint);

  void DestroyBody(RigidBody& body) {
    BodyState* s = body.m_State.Get();
    if (!s) return;
    for (ConfigurableJoint* j : joints) {
      JointState* js = j->m_State.Get();
      if (js && (js->a == s || js->b == s)) DestroyJoint(*j);
    }
    RemoveFromWorld(*s);
    for (Collider* c : colliders)
      if (c->m_Body == &body) c->m_Body = nullptr;
    delete s;
    body.m_State.Set(nullptr);
    structureDirty = true;
  }

  // --- colliders with an object of their own ---
  void DestroyOwn(Collider& collider) {
    ColliderState* s = collider.m_Own.Get();
    if (!s) return;
    world.removeCollisionObject(s->object.get());
    if (s->trigger) --triggerCount;
    delete s;
    collider.m_Own.Set(nullptr);
  }

  void MakeOwn(Collider& collider, const std::uint32_t* rows) {
    auto* s = new ColliderState;
    s->owner = &collider;
    s->trigger = collider.isTrigger;
    const Transform& t = collider.GetTransform();
    s->position = t.Position();
    s->rotation = t.Rotation();
    s->layer = collider.Object().Layer();
    AddChild(s->parts, collider, s->position, s->rotation);
    if (s->trigger) {
      s->object = std::make_unique<btGhostObject>();
      s->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      s->object->setUserIndex(int(CollisionKind::Trigger));
      ++triggerCount;
    } else {
      s->object = std::make_unique<btCollisionObject>();
      s->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      s->object->setUserIndex(int(CollisionKind::Static));
      // Counted as asleep, as the library counts its static bodies: a pair is tested only while
      // one side is awake, so a body asleep on the ground costs no contact test.
      s->object->setActivationState(ISLAND_SLEEPING);
    }
    s->object->setUserPointer(s);
    s->object->setCollisionShape(s->parts.Shape());
    s->object->setWorldTransform(ToBulletPose(s->position, s->rotation));
    world.addCollisionObject(s->object.get(), int(1u << std::clamp(s->layer, 0, 31)),
                             int(Filter(s->layer, rows)));
    collider.m_Own.Set(s);
  }

  // Follows the collider's object; re-registers when its layer changed.
  void PullOwnPose(Collider& collider, const std::uint32_t* rows) {
    ColliderState* s = collider.m_Own.Get();
    const int layer = collider.Object().Layer();
    if (layer != s->layer) {
      s->layer = layer;
      world.removeCollisionObject(s->object.get());
      world.addCollisionObject(s->object.get(), int(1u << std::clamp(layer, 0, 31)),
                               int(Filter(layer, rows)));
    }
    const Transform& t = collider.GetTransform();
    const std::uint64_t stamp = t.ChainStamp();
    if (stamp == s->poseStamp) return;
    const auto [p, q] = t.WorldPose();
    s->poseStamp = stamp;
    if (p == s->position && q == s->rotation) return;
    s->position = p;
    s->rotation = q;
    s->object->setWorldTransform(ToBulletPose(p, q));
    world.updateSingleAabb(s->object.get());
  }
};

void Physics::World::DestroyJoint(ConfigurableJoint& joint) {
  JointState* s = joint.m_State.Get();
  if (!s) return;
  world.removeConstraint(s->constraint.get());
  delete s;
  joint.m_State.Set(nullptr);
}

Physics::Physics() : m_World(std::make_unique<World>()) {
  std::fill(std::begin(m_LayerRows), std::end(m_LayerRows), 0xffffffffu);
  m_World->world.setGravity(ToBullet(m_Gravity));
  m_World->world.getSolverInfo().m_numIterations = m_SolverIterations;
}

Physics::~Physics() {
  // Components still registered (none, once the scenes are unloaded) are unlinked first.
  for (ConfigurableJoint* j : m_World->joints)
    m_World->DestroyJoint(*j);
  for (RigidBody* b : m_World->bodies)
    m_World->DestroyBody(*b);
  for (Collider* c : m_World->colliders)
    m_World->DestroyOwn(*c);
}

Physics& Physics::Current() {
  return Host::Current().Physics();
}

void Physics::ResetWorld() {
  // A world nothing was ever added to is as good as a fresh one (the first scene load at start).
  if (m_World->pristine) {
    m_StepCount = 0;
    m_LevelBound = kDefaultLevelBound;
    return;
  }
  auto fresh = std::make_unique<World>();
  for (ConfigurableJoint* j : m_World->joints)
    m_World->DestroyJoint(*j);
  for (RigidBody* b : m_World->bodies)
    m_World->DestroyBody(*b);
  for (Collider* c : m_World->colliders) {
    m_World->DestroyOwn(*c);
    c->m_Body = nullptr;
  }
  fresh->bodies = std::move(m_World->bodies);
  fresh->colliders = std::move(m_World->colliders);
  fresh->joints = std::move(m_World->joints);
  fresh->springs = std::move(m_World->springs);
  // What survivors' triggers were touching stays, so that they do not enter again.
  fresh->touching = std::move(m_World->touching);
  m_World = std::move(fresh);
  m_World->world.setGravity(ToBullet(m_Gravity));
  m_World->world.getSolverInfo().m_numIterations = m_SolverIterations;
  m_StepCount = 0;
  m_LevelBound = kDefaultLevelBound;
}

void Physics::SetLevelBound(float metres) {
  if (!(metres > 0.f)) {
    Log::Warning("Physics: a level bound of " + std::to_string(metres) + " m ignored");
    return;
  }
  m_LevelBound = metres;
}

void Physics::SetGravity(const glm::vec3& gravity) {
  m_Gravity = gravity;
  m_World->world.setGravity(ToBullet(gravity));
  for (RigidBody* b : m_World->bodies)
    if (BodyState* s = b->m_State.Get(); s && !s->useGravity) s->body->setGravity({0, 0, 0});
}

void Physics::SetSolverIterations(int iterations) {
  m_SolverIterations = std::max(1, iterations);
  m_World->world.getSolverInfo().m_numIterations = m_SolverIterations;
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Warning("Physics: layer collision for a layer outside 0..31 ignored");
    return;
  }
  auto set = [&](int row, int column) {
    if (collide)
      m_LayerRows[row] |= 1u << column;
    else
      m_LayerRows[row] &= ~(1u << column);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Everything re-registers with its new filter at the next step.
  for (RigidBody* b : m_World->bodies)
    if (BodyState* s = b->m_State.Get()) s->layer = -1;
  for (Collider* c : m_World->colliders)
    if (ColliderState* s = c->m_Own.Get()) s->layer = -1;
}

bool Physics::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return (m_LayerRows[layerA] >> layerB) & 1u;
}

// --- registration ---

void Physics::Add(RigidBody& body) {
  m_World->bodies.push_back(&body);
  m_World->structureDirty = true;
}

void Physics::Remove(RigidBody& body) {
  m_World->DestroyBody(body);
  std::erase(m_World->bodies, &body);
  m_World->structureDirty = true;
}

void Physics::Add(Collider& collider) {
  m_World->colliders.push_back(&collider);
  m_World->structureDirty = true;
}

void Physics::Remove(Collider& collider) {
  World& w = *m_World;
  if (collider.m_Body)
    if (BodyState* s = collider.m_Body->m_State.Get()) s->shapeDirty = true;
  collider.m_Body = nullptr;
  w.DestroyOwn(collider);
  std::erase(w.colliders, &collider);
  w.structureDirty = true;
  // A collider leaving while inside a trigger (or a trigger leaving) ends its contacts now.
  const std::uint64_t key = Key(collider.GetHandle());
  std::vector<TriggerPair> ended;
  for (const TriggerPair& p : w.touching)
    if (p.trigger == key || p.other == key) ended.push_back(p);
  if (ended.empty()) return;
  std::erase_if(w.touching,
                [&](const TriggerPair& p) { return p.trigger == key || p.other == key; });
  for (const TriggerPair& p : ended) {
    Collider* trigger = ResolveCollider(p.trigger);
    Collider* other = ResolveCollider(p.other);
    if (!trigger || !other) continue;
    trigger->Object().SendTriggerExit(*other);
    other->Object().SendTriggerExit(*trigger);
  }
}

void Physics::Add(ConfigurableJoint& joint) {
  m_World->joints.push_back(&joint);
}

void Physics::Remove(ConfigurableJoint& joint) {
  m_World->DestroyJoint(joint);
  std::erase(m_World->joints, &joint);
}

void Physics::Add(SpringJoint& joint) {
  m_World->springs.push_back(&joint);
}

void Physics::Remove(SpringJoint& joint) {
  std::erase(m_World->springs, &joint);
}

// --- the step ---

namespace {

// Inertia of the body's shape: exact for one collider at the origin, else the compound's
// bounding-box estimate; a small sphere's for a body with no collider.
btVector3 Inertia(const CompoundParts& parts, float mass) {
  btVector3 inertia(0, 0, 0);
  const btCompoundShape& c = parts.compound;
  if (c.getNumChildShapes() == 0) {
    btSphereShape(0.1f).calculateLocalInertia(mass, inertia);
  } else if (c.getNumChildShapes() == 1 && c.getChildTransform(0).getOrigin().fuzzyZero()) {
    c.getChildShape(0)->calculateLocalInertia(mass, inertia);
    if (!(c.getChildTransform(0).getBasis() == btMatrix3x3::getIdentity()))
      c.calculateLocalInertia(mass, inertia);
  } else {
    c.calculateLocalInertia(mass, inertia);
  }
  return inertia;
}

btVector3 AxisFactors(RigidBodyConstraints flags, RigidBodyConstraints x, RigidBodyConstraints y,
                      RigidBodyConstraints z) {
  return {HasFlag(flags, x) ? 0.f : 1.f, HasFlag(flags, y) ? 0.f : 1.f,
          HasFlag(flags, z) ? 0.f : 1.f};
}

// The joint's frame in its body's frame: X along the axis, Y along the secondary axis made square.
btMatrix3x3 JointBasis(glm::vec3 axis, glm::vec3 secondary) {
  if (glm::length(axis) < 1e-6f) axis = {1, 0, 0};
  axis = glm::normalize(axis);
  secondary -= axis * glm::dot(axis, secondary);
  if (glm::length(secondary) < 1e-6f) {
    secondary = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    secondary = glm::normalize(secondary - axis * glm::dot(axis, secondary));
  }
  secondary = glm::normalize(secondary);
  const glm::vec3 third = glm::cross(axis, secondary);
  return btMatrix3x3(axis.x, secondary.x, third.x, axis.y, secondary.y, third.y, axis.z,
                     secondary.z, third.z);
}

// A point on an object, in the frame of the body at (position, rotation).
btVector3 InBodyFrame(const Transform& t, const glm::vec3& local, const btTransform& body) {
  return body.invXform(ToBullet(t.TransformPoint(local)));
}

// How near its limit (radians) a sprung joint axis at rest has its limit switched on.
constexpr float kLimitWatch = 0.05f;

// How long a kinematic body stays unmoved before it sleeps: the library's own time for a body at
// rest.
constexpr float kKinematicRestSeconds = 2.f;

// --- the watchdog's tests: a few comparisons per body ---

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What is wrong with a dynamic body, or null when nothing is. `bound` in m along each axis.
const char* FaultOf(const btRigidBody& b, float bound) {
  const btTransform& pose = b.getWorldTransform();
  const btVector3& p = pose.getOrigin();
  // NaN fails every comparison: a non-finite position is caught here too, and told apart below.
  if (!(std::abs(p.x()) <= bound && std::abs(p.y()) <= bound && std::abs(p.z()) <= bound))
    return Finite(p) ? "left the level" : "had a non-finite position";
  const btMatrix3x3& basis = pose.getBasis();
  if (!Finite(basis[0]) || !Finite(basis[1]) || !Finite(basis[2]))
    return "had a non-finite rotation";
  if (!Finite(b.getLinearVelocity()) || !Finite(b.getAngularVelocity()))
    return "had a non-finite velocity";
  return nullptr;
}

}  // namespace

void Physics::Step(float seconds) {
  World& w = *m_World;
  if (seconds <= 0.f) return;
  ++m_StepCount;
  w.pristine = false;

  // 1. Structure: notice edited colliders, then attach colliders to bodies and (re)build shapes.
  for (Collider* c : w.colliders) {
    if (c->Shape() != c->m_BuiltShape || c->isTrigger != c->m_BuiltAsTrigger) {
      w.structureDirty = true;
      if (c->m_Body)
        if (BodyState* s = c->m_Body->m_State.Get()) s->shapeDirty = true;
    }
  }
  if (w.structureDirty) SyncStructure();

  // 2. Bodies: tuning, poses, forces.
  for (RigidBody* rb : w.bodies) {
    BodyState& s = *rb->m_State.Get();
    btRigidBody& b = *s.body;
    if (s.shapeDirty || rb->isKinematic != s.kinematic || std::max(rb->mass, kMinMass) != s.mass ||
        rb->Object().Layer() != s.layer || rb->useGravity != s.useGravity)
      RegisterBody(*rb);
    if (rb->linearDamping != s.linearDamping || rb->angularDamping != s.angularDamping) {
      s.linearDamping = rb->linearDamping;
      s.angularDamping = rb->angularDamping;
      b.setDamping(std::clamp(s.linearDamping, 0.f, 1.f), std::clamp(s.angularDamping, 0.f, 1.f));
    }
    if (std::uint32_t(rb->constraints) != s.constraints) {
      s.constraints = std::uint32_t(rb->constraints);
      using C = RigidBodyConstraints;
      b.setLinearFactor(
          AxisFactors(rb->constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
      b.setAngularFactor(
          AxisFactors(rb->constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
      // The factors only scale what forces and impulses add: a body frozen while it moves would
      // keep moving on the frozen axes.
      b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
      b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
      b.activate(true);
    }

    // Poses: a requested move, else a transform edited by game code, is a teleport, except for a
    // kinematic move, which the simulation turns into a velocity for the step.
    // A pose that is not finite never reaches the simulation.
    // Unstamped since we last read or wrote it, the pose is what we kept, to the bit.
    const Transform& t = rb->GetTransform();
    const std::uint64_t stamp = t.ChainStamp();
    const Transform::Pose read =
        stamp == s.poseStamp ? Transform::Pose{s.position, s.rotation} : t.WorldPose();
    const glm::vec3 p = read.position;
    const glm::quat q = read.rotation;
    const char* fault = nullptr;
    if (rb->m_MoveTo || rb->m_TurnTo) {
      const glm::vec3 to = rb->m_MoveTo.value_or(p);
      const glm::quat turn = glm::normalize(rb->m_TurnTo.value_or(q));
      if (Finite(to) && Finite(turn)) {
        const btTransform target = ToBulletPose(to, turn);
        b.setWorldTransform(target);
        if (!s.kinematic) b.setInterpolationWorldTransform(target);
        b.activate(true);
      } else {
        fault = "was moved to a non-finite pose";
      }
    } else if (p != s.position || q != s.rotation) {
      if (Finite(p) && Finite(q)) {
        const btTransform pose = ToBulletPose(p, q);
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
        s.stillFor = 0.f;
        s.position = p;
        s.rotation = q;
        s.poseStamp = stamp;
      } else {
        fault = "had its transform set to a non-finite pose";
      }
    } else {
      s.poseStamp = stamp;
    }
    if (!fault && !s.kinematic) {
      fault = FaultOf(b, m_LevelBound);
      if (!fault && (!Finite(rb->m_Force) || !Finite(rb->m_Torque)))
        fault = "was given a non-finite force";
    }
    if (fault) Restore(*rb, fault);

    if (!s.kinematic) {
      if (rb->m_Force != glm::vec3(0.f) || rb->m_Torque != glm::vec3(0.f)) {
        b.activate(true);
        b.applyCentralForce(ToBullet(rb->m_Force));
        b.applyTorque(ToBullet(rb->m_Torque));
      }
      s.velocityBefore = b.getLinearVelocity();
      // Gravity acts only along the axes the body may move on (the inverse mass already has the
      // frozen ones taken out).
      s.freeGain =
          (b.getTotalForce() * b.getInvMass() + b.getGravity() * b.getLinearFactor()) * seconds;
    }
    rb->m_Force = glm::vec3(0.f);
    rb->m_Torque = glm::vec3(0.f);
  }
  for (Collider* c : w.colliders)
    if (c->m_Own && !c->m_Own->trigger) w.PullOwnPose(*c, m_LayerRows);

  // 3. Joints: made when both bodies are in, limits and springs applied every step.
  for (ConfigurableJoint* j : w.joints)
    ApplyJoint(*j, seconds);
  for (SpringJoint* j : w.springs)
    ApplySpring(*j, seconds);

  // 4. One step.
  w.world.stepSimulation(seconds, 0, seconds);

  // 5. Back to the objects.
  for (RigidBody* rb : w.bodies) {
    BodyState& s = *rb->m_State.Get();
    btRigidBody& b = *s.body;
    const bool moved = rb->m_MoveTo || rb->m_TurnTo;
    rb->m_MoveTo.reset();
    rb->m_TurnTo.reset();
    if (s.kinematic) {
      // A kinematic body left where it is sleeps after as long as a dynamic one at rest would
      // (the library keeps it awake for good), so that it stops waking what lies against it. A
      // move or a teleport wakes it.
      s.stillFor = moved ? 0.f : s.stillFor + seconds;
      if (s.stillFor >= kKinematicRestSeconds && b.isActive())
        b.setActivationState(ISLAND_SLEEPING);
    }
    if (!s.kinematic) {
      btVector3 w0 = b.getAngularVelocity();
      const float maxSpin = std::max(0.f, rb->maxAngularVelocity);
      if (w0.length2() > maxSpin * maxSpin) b.setAngularVelocity(w0 * (maxSpin / w0.length()));
      if (std::isfinite(rb->maxDepenetrationVelocity)) {
        const btVector3 gained = b.getLinearVelocity() - s.velocityBefore - s.freeGain;
        const float cap = std::max(0.f, rb->maxDepenetrationVelocity);
        if (gained.length2() > cap * cap)
          b.setLinearVelocity(s.velocityBefore + s.freeGain + gained * (cap / gained.length()));
      }
      if (const char* fault = FaultOf(b, m_LevelBound)) Restore(*rb, fault);
    }
    s.sanePose = b.getWorldTransform();
    if ((!s.kinematic && b.isActive()) || moved) {
      const btTransform& pose = b.getWorldTransform();
      // What the transform reads back, so that rounding is not taken for an edit.
      Transform& t = rb->GetTransform();
      const Transform::Pose read =
          t.SetWorldPose(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
      s.position = read.position;
      s.rotation = read.rotation;
      s.poseStamp = t.ChainStamp();
    }
  }
  if (w.restoredThisStep > 0) ReportRestores();
  for (ConfigurableJoint* j : w.joints) {
    JointState* s = j->m_State.Get();
    if (s && (s->a->body->isActive() || (s->b && s->b->body->isActive()))) {
      s->constraint->calculateTransforms();
      for (int i = 0; i < 3; ++i)
        s->angles[i] = s->constraint->getAngle(i) / kRadiansPerDegree;
    }
  }

  // 6. Triggers.
  if (w.triggerCount > 0 || !w.touching.empty()) UpdateTriggers();
}

// Back to the pose of the last sane step, at rest. Its contacts go too: their points and the
// impulses kept for warm starting came from the bad state and would poison the next step.
void Physics::Restore(RigidBody& rb, const char* fault) {
  World& w = *m_World;
  BodyState& s = *rb.m_State.Get();
  btRigidBody& b = *s.body;
  b.setWorldTransform(s.sanePose);
  b.setInterpolationWorldTransform(s.sanePose);
  const btVector3 zero(0, 0, 0);
  b.setLinearVelocity(zero);
  b.setAngularVelocity(zero);
  b.setInterpolationLinearVelocity(zero);
  b.setInterpolationAngularVelocity(zero);
  b.clearForces();
  rb.m_Force = glm::vec3(0.f);
  rb.m_Torque = glm::vec3(0.f);
  rb.m_MoveTo.reset();
  rb.m_TurnTo.reset();
  if (s.inWorld) {
    w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                &w.dispatcher);
    w.world.updateSingleAabb(&b);
  }
  // The simulation parks a body whose bounds overflowed as never to be simulated again.
  if (!s.kinematic) {
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0.f);
  }
  Transform& t = rb.GetTransform();
  t.SetPosition(ToGlm(s.sanePose.getOrigin()));
  t.SetRotation(ToGlm(s.sanePose.getRotation()));
  s.position = t.Position();
  s.rotation = t.Rotation();
  if (w.restoredThisStep++ == 0) {
    w.firstRestored = &rb.Object();
    w.firstFault = fault;
  }
}

// One line per world: a fault usually repeats every step until its cause is gone.
void Physics::ReportRestores() {
  World& w = *m_World;
  const int others = w.restoredThisStep - 1;
  w.restoredThisStep = 0;
  if (w.restoreLogged) return;
  w.restoreLogged = true;
  std::string text = "Physics: body \"" + w.firstRestored->Name() + "\" " + w.firstFault;
  if (others > 0) text += " (and " + std::to_string(others) + " more)";
  text += "; put back at rest where it last was sane (further faults in this scene not logged)";
  Log::Error(text);
}

void Physics::CreateBody(RigidBody& rb) {
  auto* s = new BodyState;
  s->owner = &rb;
  const Transform& t = rb.GetTransform();
  s->position = t.Position();
  s->rotation = t.Rotation();
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &s->parts.compound,
                                                btVector3(1, 1, 1));
  s->body = std::make_unique<btRigidBody>(info);
  btRigidBody& b = *s->body;
  b.setUserPointer(s);
  b.setUserIndex(int(CollisionKind::Body));
  const btTransform pose = ToBulletPose(s->position, s->rotation);
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  // Made at a pose that is not finite, it is put back to the origin at its first step.
  if (Finite(s->position) && Finite(s->rotation)) s->sanePose = pose;
  b.setLinearVelocity(ToBullet(rb.m_Velocity));
  b.setAngularVelocity(ToBullet(rb.m_AngularVelocity));
  rb.m_State.Set(s);
}

// (Re-)enters the body into the world with its current shape, mass, kind, gravity and layer.
void Physics::RegisterBody(RigidBody& rb) {
  World& w = *m_World;
  BodyState& s = *rb.m_State.Get();
  btRigidBody& b = *s.body;
  w.RemoveFromWorld(s);
  s.shapeDirty = false;
  s.kinematic = rb.isKinematic;
  s.mass = std::max(rb.mass, kMinMass);
  s.layer = rb.Object().Layer();
  s.useGravity = rb.useGravity;
  int flags = b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!s.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  b.setFlags(flags);
  if (s.kinematic) {
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setMassProps(0.f, btVector3(0, 0, 0));
    // Awake, not kept awake for good: left where it is it goes to sleep (see Step), as an awake
    // kinematic body keeps awake every body whose bounds it overlaps, such as a limb lying
    // against the car door.
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0.f);
    s.stillFor = 0.f;
  } else {
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setMassProps(s.mass, Inertia(s.parts, s.mass));
    b.forceActivationState(rb.m_WantsSleep ? ISLAND_SLEEPING : ACTIVE_TAG);
    b.setDeactivationTime(0.f);
  }
  rb.m_WantsSleep = false;
  b.updateInertiaTensor();
  const int layer = std::clamp(s.layer, 0, 31);
  w.world.addRigidBody(&b, int(1u << layer), int(m_LayerRows[layer]));
  b.setGravity(s.useGravity && !s.kinematic ? ToBullet(m_Gravity) : btVector3(0, 0, 0));
  s.inWorld = true;
  s.constraints = 0xffffffffu;  // the axis factors are re-applied at the next step
}

void Physics::SyncStructure() {
  World& w = *m_World;
  w.structureDirty = false;
  w.pristine = false;
  for (RigidBody* rb : w.bodies)
    if (!rb->m_State) CreateBody(*rb);
  for (Collider* c : w.colliders) {
    // The nearest body in the simulation at or above the collider's object.
    RigidBody* owner = nullptr;
    for (const SceneObject* o = &c->Object(); o && !owner; o = o->Parent()) {
      for (const auto& component : o->Components()) {
        auto* body = dynamic_cast<RigidBody*>(component.get());
        if (body && body->m_Physics.Get() == this && body->m_State) {
          owner = body;
          break;
        }
      }
    }
    if (c->m_Body != owner) {
      if (c->m_Body && c->m_Body->m_State) c->m_Body->m_State->shapeDirty = true;
      if (owner) owner->m_State->shapeDirty = true;
      c->m_Body = owner;
    }
    const ColliderShape shape = c->Shape();
    const bool wantsOwn = c->isTrigger || !owner;
    if (c->m_Own && (!wantsOwn || c->m_Own->trigger != c->isTrigger || shape != c->m_BuiltShape))
      w.DestroyOwn(*c);
    if (wantsOwn && !c->m_Own) w.MakeOwn(*c, m_LayerRows);
    c->m_BuiltShape = shape;
    c->m_BuiltAsTrigger = c->isTrigger;
  }
  for (RigidBody* rb : w.bodies) {
    BodyState& s = *rb->m_State.Get();
    if (!s.shapeDirty) continue;
    w.RemoveFromWorld(s);
    s.parts.Clear();
    const btTransform& pose = s.body->getWorldTransform();
    const glm::vec3 p = ToGlm(pose.getOrigin());
    const glm::quat q = ToGlm(pose.getRotation());
    for (Collider* c : w.colliders)
      if (c->m_Body == rb && !c->isTrigger) AddChild(s.parts, *c, p, q);
    s.parts.compound.recalculateLocalAabb();
    s.body->setCollisionShape(s.parts.Shape());
    RegisterBody(*rb);
  }
}

void Physics::ApplyJoint(ConfigurableJoint& j, float seconds) {
  World& w = *m_World;
  RigidBody* own = j.Object().GetComponent<RigidBody>();
  BodyState* a = own ? own->m_State.Get() : nullptr;
  RigidBody* other = j.connectedBody.Get();
  BodyState* b = other ? other->m_State.Get() : nullptr;
  JointState* s = j.m_State.Get();
  if (!a || (other && !b) || other == own) {
    if (s) w.DestroyJoint(j);
    return;
  }
  const Handle connected = other ? other->GetHandle() : Handle{};
  if (s && (s->a != a || s->b != b || !(s->connected == connected) || s->anchor != j.anchor ||
            s->connectedAnchor != j.connectedAnchor || s->axis != j.axis ||
            s->secondaryAxis != j.secondaryAxis || s->restRotation != j.restRotation ||
            s->enableCollision != j.enableCollision)) {
    w.DestroyJoint(j);
    s = nullptr;
  }
  if (!s) {
    // Both frames start in the same world pose, so every angle reads 0 as made; with a rest
    // rotation, B's frame is turned to where A's would be at rest instead.
    const btTransform& poseA = a->body->getWorldTransform();
    const btMatrix3x3 basis = JointBasis(j.axis, j.secondaryAxis);
    const btTransform frameA(basis, InBodyFrame(j.GetTransform(), j.anchor, poseA));
    const btTransform world = poseA * frameA;
    btTransform frameB = world;
    if (b) {
      const btTransform& poseB = b->body->getWorldTransform();
      frameB = poseB.inverse() * world;
      if (j.autoConnectedAnchor)
        j.connectedAnchor = other->GetTransform().InverseTransformPoint(ToGlm(world.getOrigin()));
      else
        frameB.setOrigin(InBodyFrame(other->GetTransform(), j.connectedAnchor, poseB));
    } else {
      if (j.autoConnectedAnchor)
        j.connectedAnchor = ToGlm(world.getOrigin());
      else
        frameB.setOrigin(ToBullet(j.connectedAnchor));
    }
    if (j.restRotation) {
      const glm::quat rest = glm::normalize(*j.restRotation);
      frameB.setBasis(btMatrix3x3(btQuaternion(rest.x, rest.y, rest.z, rest.w)) * basis);
    }
    s = new JointState;
    s->a = a;
    s->b = b;
    s->connected = connected;
    s->anchor = j.anchor;
    s->connectedAnchor = j.connectedAnchor;
    s->axis = j.axis;
    s->secondaryAxis = j.secondaryAxis;
    s->restRotation = j.restRotation;
    s->enableCollision = j.enableCollision;
    s->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *a->body, b ? *b->body : btTypedConstraint::getFixedBody(), frameA, frameB, RO_XYZ);
    // The anchors stay together, held hard. Their stop parameters are set rather than left to
    // the solver's defaults: unset, the constraint takes them from its first row, which is an
    // angular limit's and may be soft.
    const btContactSolverInfo& solver = w.world.getSolverInfo();
    for (int i = 0; i < 3; ++i) {
      s->constraint->setLimit(i, 0.f, 0.f);
      s->constraint->setParam(BT_CONSTRAINT_STOP_ERP, solver.m_erp, i);
      s->constraint->setParam(BT_CONSTRAINT_STOP_CFM, solver.m_globalCfm, i);
    }
    w.world.addConstraint(s->constraint.get(), !j.enableCollision);
    j.m_State.Set(s);
  }

  const JointTuning tuning{j.lowAngularXLimit, j.highAngularXLimit,   j.angularYLimit,
                           j.angularZLimit,    j.angularXLimitSpring, j.angularYZLimitSpring};
  if (!s->tuned || !(tuning == s->tuning)) {
    s->tuning = tuning;
    s->tuned = true;
    a->body->activate(true);
    if (b) b->body->activate(true);
  }
  // Asleep, the joint is not solved: it keeps what it was last given, at the same pose.
  if (!a->body->isActive() && (!b || !b->body->isActive())) return;

  // The solver's angles are of this body relative to the connected one, as ours are (right-handed
  // about the joint's axes); a low limit above the high one is read as the two swapped.
  float lowX = j.lowAngularXLimit.limit;
  float highX = j.highAngularXLimit.limit;
  if (lowX > highX) std::swap(lowX, highX);
  const float y = std::min(std::abs(j.angularYLimit.limit), 89.9f) * kRadiansPerDegree;
  const float z = std::min(std::abs(j.angularZLimit.limit), 180.f) * kRadiansPerDegree;
  const float lo[3] = {lowX * kRadiansPerDegree, -y, -z};
  const float hi[3] = {highX * kRadiansPerDegree, y, z};
  const JointSpring springs[3] = {j.angularXLimitSpring, j.angularYZLimitSpring,
                                  j.angularYZLimitSpring};
  btGeneric6DofSpring2Constraint& c = *s->constraint;
  // An axis locked hard (its limits equal, no spring) holds a limb out rigid only with many
  // solver passes: at the world's count it sags under the limb's weight. Every other joint is
  // solved with the contacts, at the world's count.
  bool locked = false;
  for (int axis = 0; axis < 3; ++axis)
    locked = locked || (springs[axis].spring <= 0.f && lo[axis] == hi[axis]);
  c.setOverrideNumSolverIterations(locked ? m_JointSolverIterations : -1);
  // X bounces off whichever limit it is nearer (by the last step's angle).
  const bool nearHigh = s->angles.x > 0.5f * (lowX + highX);
  const float bounce[3] = {
      nearHigh ? j.highAngularXLimit.bounciness : j.lowAngularXLimit.bounciness,
      j.angularYLimit.bounciness, j.angularZLimit.bounciness};
  // A limit spring is the solver's own soft limit: the limit stays engaged and its stop error
  // reduction and mixing are those of an implicit spring and damper past it (erp = hk / (hk + c),
  // cfm = 1 / (h (hk + c)) per unit of the axis's inertia, which is how the solver scales it).
  // Solved with the contacts, a limb pressed past its limit against the ground finds a balance and
  // rests; an explicit spring switched on past the limit fought the contacts and kept it shaking.
  const btContactSolverInfo& solver = w.world.getSolverInfo();
  bool transformsReady = false;
  for (int axis = 0; axis < 3; ++axis) {
    c.setBounce(3 + axis, std::clamp(bounce[axis], 0.f, 1.f));
    c.enableSpring(3 + axis, false);
    c.setLimit(3 + axis, lo[axis], hi[axis]);
    const float k = springs[axis].spring;
    float erp = solver.m_erp;
    float cfm = solver.m_globalCfm;
    if (k > 0.f) {
      if (!transformsReady) {
        c.calculateTransforms();
        transformsReady = true;
      }
      const btVector3 turn = c.getAxis(axis);
      const btRigidBody& partner = b ? *b->body : btTypedConstraint::getFixedBody();
      // Well inside its range the axis is left free (two rows fewer for the solver); the limit is
      // on from as near it as the axis can turn in two steps at its present speed.
      const float speed =
          std::abs((a->body->getAngularVelocity() - partner.getAngularVelocity()).dot(turn));
      const float reach = 2.f * speed * seconds + kLimitWatch;
      const float angle = c.getAngle(axis);
      if (lo[axis] < hi[axis] && angle > lo[axis] + reach && angle < hi[axis] - reach) {
        c.setLimit(3 + axis, 1.f, -1.f);
        continue;
      }
      const float hk = seconds * k;
      const float hkc = hk + std::max(0.f, springs[axis].damper);
      float invInertia = turn.dot(a->body->getInvInertiaTensorWorld() * turn);
      if (b) invInertia += turn.dot(b->body->getInvInertiaTensorWorld() * turn);
      erp = hk / hkc;
      cfm = invInertia > 0.f ? 1.f / (seconds * hkc * invInertia) : 0.f;
    }
    c.setParam(BT_CONSTRAINT_STOP_ERP, erp, 3 + axis);
    c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, 3 + axis);
  }
}

void Physics::ApplySpring(SpringJoint& j, float seconds) {
  j.m_Force = glm::vec3(0.f);
  RigidBody* own = j.Object().GetComponent<RigidBody>();
  BodyState* a = own ? own->m_State.Get() : nullptr;
  RigidBody* other = j.connectedBody.Get();
  BodyState* b = other && other != own ? other->m_State.Get() : nullptr;
  if (!a || !b) return;  // no connected body: the spring has let go
  btRigidBody& ba = *a->body;
  const btVector3 pa =
      ba.getWorldTransform() * ToBullet(j.anchor * own->GetTransform().LossyScale());
  btVector3 pb = ToBullet(j.connectedAnchor);
  btVector3 vb(0, 0, 0);
  if (b) {
    pb = b->body->getWorldTransform() *
         ToBullet(j.connectedAnchor * other->GetTransform().LossyScale());
    vb = b->body->getVelocityInLocalPoint(pb - b->body->getCenterOfMassPosition());
  }
  const btVector3 va = ba.getVelocityInLocalPoint(pa - ba.getCenterOfMassPosition());
  const btVector3 d = pb - pa;
  const float length = d.length();
  if (length <= 1e-6f) return;
  const btVector3 n = d / length;
  const float low = std::max(0.f, j.minDistance);
  const float high = std::max(low, j.maxDistance);
  const float stretch = length > high ? length - high : (length < low ? length - low : 0.f);
  if (stretch == 0.f) return;

  // Keep the explicit spring within what the lighter dynamic body can take in one step. Either
  // end may be kinematic (a dragged handle carrying the spring); with no dynamic end there is
  // nothing to pull.
  float mass = std::numeric_limits<float>::infinity();
  if (ba.getInvMass() > 0.f) mass = 1.f / ba.getInvMass();
  if (b && b->body->getInvMass() > 0.f) mass = std::min(mass, 1.f / b->body->getInvMass());
  if (!std::isfinite(mass)) return;
  const float k = std::min(std::max(0.f, j.spring), 0.5f * mass / (seconds * seconds));
  const float c = std::min(std::max(0.f, j.damper), 0.5f * mass / seconds);
  float force = k * stretch + c * (vb - va).dot(n);
  const float cap = std::max(0.f, j.maxForce);
  force = std::clamp(force, -cap, cap);
  const btVector3 f = n * force;
  if (ba.getInvMass() > 0.f) {
    ba.activate(true);
    ba.applyForce(f, pa - ba.getCenterOfMassPosition());
  }
  if (b && b->body->getInvMass() > 0.f) {
    b->body->activate(true);
    b->body->applyForce(-f, pb - b->body->getCenterOfMassPosition());
  }
  j.m_Force = ToGlm(f);
}

void Physics::UpdateTriggers() {
  World& w = *m_World;
  for (Collider* c : w.colliders)
    if (c->m_Own && c->m_Own->trigger) w.PullOwnPose(*c, m_LayerRows);
  // The step's own overlap pass saw the poses from before it; look again at where things are now.
  w.world.updateAabbs();
  w.world.computeOverlappingPairs();

  // Each pair is tested at the poses the step left, through the pair's own collision algorithm
  // (made once, kept by the pair and freed with it, so that testing allocates nothing).
  w.found.clear();
  btOverlappingPairCache& pairs = *w.broadphase.getOverlappingPairCache();
  const btDispatcherInfo& info = w.world.getDispatchInfo();
  w.dispatcher.triggerPass = true;
  for (Collider* c : w.colliders) {
    ColliderState* s = c->m_Own.Get();
    if (!s || !s->trigger) continue;
    auto* ghost = static_cast<btGhostObject*>(s->object.get());
    const btCollisionObject* ownBody =
        c->m_Body && c->m_Body->m_State ? c->m_Body->m_State->body.get() : nullptr;
    const std::uint64_t triggerKey = Key(c->GetHandle());
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      btCollisionObject* other = ghost->getOverlappingObject(i);
      if (other == ownBody || other->getUserIndex() == int(CollisionKind::Trigger)) continue;
      btBroadphasePair* pair =
          pairs.findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
      if (!pair) continue;
      const btCollisionObjectWrapper a(nullptr, ghost->getCollisionShape(), ghost,
                                       ghost->getWorldTransform(), -1, -1);
      const btCollisionObjectWrapper b(nullptr, other->getCollisionShape(), other,
                                       other->getWorldTransform(), -1, -1);
      if (!pair->m_algorithm)
        pair->m_algorithm =
            w.dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
      if (!pair->m_algorithm) continue;
      TriggerTouches touches(&a, &b);
      touches.trigger = ghost;
      touches.other = other;
      touches.triggerKey = triggerKey;
      touches.out = &w.found;
      pair->m_algorithm->processCollision(&a, &b, info, &touches);
    }
  }
  w.dispatcher.triggerPass = false;
  std::sort(w.found.begin(), w.found.end());
  w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());

  // Enters and exits: the sorted difference both ways.
  w.calls.clear();
  auto now = w.found.begin();
  auto before = w.touching.begin();
  while (now != w.found.end() || before != w.touching.end()) {
    if (before == w.touching.end() || (now != w.found.end() && *now < *before)) {
      w.calls.push_back({*now++, true});
    } else if (now == w.found.end() || *before < *now) {
      w.calls.push_back({*before++, false});
    } else {
      ++now;
      ++before;
    }
  }
  w.touching.swap(w.found);
  if (w.calls.empty()) return;
  // Callbacks may disable colliders (ending their contacts at once): re-check before each enter.
  for (std::size_t i = 0; i < w.calls.size(); ++i) {
    const World::PendingCall call = w.calls[i];
    Collider* trigger = ResolveCollider(call.pair.trigger);
    Collider* other = ResolveCollider(call.pair.other);
    if (!trigger || !other) continue;
    if (call.enter) {
      if (!std::binary_search(w.touching.begin(), w.touching.end(), call.pair)) continue;
      trigger->Object().SendTriggerEnter(*other);
      other->Object().SendTriggerEnter(*trigger);
    } else {
      trigger->Object().SendTriggerExit(*other);
      other->Object().SendTriggerExit(*trigger);
    }
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           bool hitTriggers) {
  World& w = *m_World;
  if (w.structureDirty) SyncStructure();
  const float length = std::min(maxDistance, kMaxRayLength);
  const float directionLength = glm::length(ray.direction);
  if (!(length > 0.f) || directionLength < 1e-6f) return std::nullopt;
  const btVector3 from = ToBullet(ray.origin);
  const btVector3 to = ToBullet(ray.origin + ray.direction * (length / directionLength));
  ClosestHit hit(from, to);
  hit.mask = mask;
  hit.hitTriggers = hitTriggers;
  w.world.rayTest(from, to, hit);
  if (!hit.hasHit()) return std::nullopt;
  Collider* collider = ColliderOf(hit.m_collisionObject, hit.childIndex);
  if (!collider) return std::nullopt;
  return RaycastHit{collider, &collider->Object(), ToGlm(hit.m_hitPointWorld),
                    ToGlm(hit.m_hitNormalWorld.normalized()), hit.m_closestHitFraction * length};
}

Collider* Physics::ColliderUnder(glm::vec2 screenPoint) {
  if (!m_ScreenRay) return nullptr;
  const std::optional<Ray> ray = m_ScreenRay(screenPoint);
  if (!ray) return nullptr;
  const std::optional<RaycastHit> hit =
      Raycast(*ray, std::numeric_limits<float>::infinity(), kAllLayers, tapsHitTriggers);
  return hit ? hit->collider : nullptr;
}

void Physics::CheckTaps(const InputState& input, bool pointerOverUi) {
  if (input.PointerCancelledThisFrame()) m_PressedCollider = {};
  if (input.PointerPressedThisFrame()) {
    m_PressedCollider = {};
    if (!pointerOverUi)
      if (Collider* c = ColliderUnder(input.PointerPosition())) m_PressedCollider = c->GetHandle();
  }
  if (!input.PointerReleasedThisFrame() || m_PressedCollider == Handle{}) return;
  const Handle pressed = m_PressedCollider;
  m_PressedCollider = {};
  Collider* c = ColliderUnder(input.PointerPosition());
  if (!c || !(c->GetHandle() == pressed)) return;
  auto& receivers = m_World->tapReceivers;
  receivers.clear();
  c->Object().GetComponents(receivers);
  for (ITapReceiver* r : receivers) {
    const auto* component = dynamic_cast<const Component*>(r);
    if (component && component->IsActiveAndEnabled()) r->OnTap();
  }
  if (Identity::Resolve(pressed)) c->OnTapped.Notify();
}

}  // namespace engine
