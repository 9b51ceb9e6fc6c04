// One handle of the placement step: a small coloured marker that rides on a limb of the doll. The
// player grabs it, the step drags it, and a spring on the handle pulls the limb after it.
//
//   state    connected  marker     per frame                       leaves by
//   hidden   -          object off nothing                         the step's start (object on)
//   idle     no         shown      rides on its limb               Connect (grabbed)
//   held     yes        shown      MoveTowardPoint, from the step  Unconnect (finger lifted)
//   pinned   yes        hidden     stays; the spring holds the     -
//                                  limb where it lay (Hide)
//
// Independently, the target area makes it valid or not (SetValid). An inactive handle (Active
// false) shows nothing, cannot be grabbed and always counts as valid.
//
// The object carries a kinematic rigid body (the handle itself), the SpringJoint whose connected
// body is set while the limb is held, a collider on the layer "CTRLLayer", a child MeshRenderer
// (the 3D marker) and the flat marker in SpriteRenderer, turned to face the main camera.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class RagdollControlPoint : public engine::Component {
 public:
  // Authoring: while on, the connection follows ForceConnection.
  bool RecordMode = false;
  bool ForceConnection = false;
  // The limb this handle moves.
  engine::Ref<engine::RigidBody> ConnectedBody;
  float MaxSpeed = 5.f;   // world units per second
  float MaxForce = 20.f;  // the handle waits while its spring pulls at least this hard (N)
  bool Active = true;
  engine::Color NormalColor = engine::Color::White();
  engine::Color SelectedColor = engine::Color::White();
  engine::Color ValidColor = engine::Color::White();
  // The flat marker. Its object is turned every frame so that the disc's face (its local +y)
  // looks at the main camera.
  engine::Ref<engine::WorldSprite> SpriteRenderer;
  float MaxDistance = 2.f;  // world units: the handle waits while this far from its limb

  bool Valid() const { return _valid || !Active; }
  bool Connected() const { return _connected; }
  // The colour both markers show now.
  engine::Color CurrentColor() const;

  // Grabs the limb: the handle jumps onto it and the spring takes hold.
  void Connect();
  // Lets the limb go.
  void Unconnect();
  // Moves the handle towards `hitPoint` (world), at most MaxSpeed × frame time this frame, unless
  // the spring is strained (MaxForce) or the limb lags MaxDistance or more behind.
  void MoveTowardPoint(const glm::vec3& hitPoint);
  void SetValid(bool status);
  // Hides both markers and the collider and pins the limb where it lies (connected).
  void Hide();

  // Where the handle's body is, or will be once the move asked for this frame is made.
  glm::vec3 BodyPosition() const;

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void Recolor();
  // Teleports the handle onto its limb (no move pending).
  void JumpToLimb();

  engine::Ref<engine::SpringJoint> _joint;
  bool _connected = false;
  engine::Ref<engine::RigidBody> _rigidbody;
  bool _valid = false;
  // The 3D marker: the first MeshRenderer below the handle that is not the flat one.
  engine::Ref<engine::MeshRenderer> _marker;
  // A MovePosition not yet carried out: frames without a physics step ask again from here, so the
  // handle keeps its full speed whatever the frame rate.
  std::optional<glm::vec3> _pendingMove;
};
