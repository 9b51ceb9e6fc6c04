/*
 * Creates child objects that carry a mesh and no physics, placed and sized in metres. AddStrut
 * works out centre, length and direction from two end points and leaves the shape itself to
 * AddShape, which passes its size through ScaleFor before setting the scale.
 */
#include "content/doll/Dressing.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace content {
namespace {

// The mesh's extents at scale 1 (see MeshRenderer): round shapes are 2 m long along y.
glm::vec3 ScaleFor(engine::PrimitiveShape shape, const glm::vec3& size) {
  switch (shape) {
    case engine::PrimitiveShape::Capsule:
    case engine::PrimitiveShape::Cylinder:
      return {size.x, 0.5f * size.y, size.z};
    // The plane's mesh is 10 m across at scale 1, so 5 m needs a scale of 0.5.
    case engine::PrimitiveShape::Plane:
      return size * 0.1f;
    default:
      return size;
  }
}

}  // namespace

engine::SceneObject& AddShape(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              engine::PrimitiveShape shape, const glm::vec3& centre,
                              const glm::vec3& size, engine::Color colour,
                              const glm::vec3& eulerDegrees) {
  engine::SceneObject& o = scene.CreateObject(name, &parent);
  engine::Transform& t = o.GetTransform();
  t.SetLocalPosition(centre);
  t.SetLocalEulerAngles(eulerDegrees);
  t.SetLocalScale(ScaleFor(shape, size));
  o.AddComponent<engine::MeshRenderer>(shape, engine::Material{colour});
  return o;
}

engine::SceneObject& AddStrut(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              engine::PrimitiveShape shape, const glm::vec3& from,
                              const glm::vec3& to, float diameter, engine::Color colour) {
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  engine::SceneObject& o = AddShape(scene, parent, name, shape, 0.5f * (from + to),
                                    {diameter, length, diameter}, colour);
  // Equal ends give a zero length, and dividing by it would put NaN into the rotation; such a
  // strut stays unturned. Otherwise it turns from +y, the mesh's long axis, to `along`.
  if (length > 0.f) {
    o.GetTransform().SetLocalRotation(glm::quat(glm::vec3(0.f, 1.f, 0.f), along / length));
  }
  return o;
}

}  // namespace content
