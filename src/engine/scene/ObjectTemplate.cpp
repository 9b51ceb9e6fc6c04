/*
 * Copies a SceneObject with its components and children into a scene. Instantiate and
 * InstantiateInto choose the scene, and CopySubtree does the work in a fixed order: CopyInto makes
 * and maps the objects and components while the scene is marked as building, FixAll then settles
 * the references, and only after that do activation callbacks run. An ObjectTemplate keeps its
 * original in a private scene without an owner and copies from there.
 */
#include "engine/scene/ObjectTemplate.h"

#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The copy's way into the private lifecycle of objects, components and scenes.
struct SceneObjectAccess {
  static std::unique_ptr<Component> Clone(const Component& c) {
    return c.m_Clone ? c.m_Clone(c) : nullptr;
  }
  static void Attach(SceneObject& o, std::unique_ptr<Component> c) {
    o.AttachComponent(std::move(c));
  }
  // Returns the old state, so a copy made while the scene is already being built leaves it
  // building.
  static bool SetBuilding(Scene& s, bool building) {
    const bool was = s.m_Building;
    s.m_Building = building;
    return was;
  }
  static void Activate(SceneObject& o) { o.RunActivationCallbacks(); }
};

namespace {

void CopyInto(const SceneObject& source, Scene& scene, SceneObject* parent, CloneContext& context,
              RecycledVector<SceneObject*>& made) {
  SceneObject& copy = scene.CreateObject(source.Name(), parent);
  made.push_back(&copy);
  context.MapCopy(source, copy);
  copy.SetLayer(source.Layer());
  // Takes the object's own flag, not ActiveInHierarchy(): a source that is off only because of its
  // parent gives a copy that is itself on.
  copy.SetActive(source.ActiveSelf());
  Transform& t = copy.GetTransform();
  t.SetLocalPosition(source.GetTransform().LocalPosition());
  t.SetLocalRotation(source.GetTransform().LocalRotation());
  t.SetLocalScale(source.GetTransform().LocalScale());
  for (const auto& component : source.Components()) {
    if (component->IsDestroyRequested()) continue;
    if (std::unique_ptr<Component> c = SceneObjectAccess::Clone(*component)) {
      context.MapCopy(*component, *c);
      SceneObjectAccess::Attach(copy, std::move(c));
    } else {
      // Through a plain reference: typeid evaluates a polymorphic operand at run time, and clang
      // warns when that operand is a call (unique_ptr's operator*).
      const Component& uncopied = *component;
      Log::Error(std::string("Instantiate: a ") + typeid(uncopied).name() + " of " + source.Name() +
                 " cannot be copied and was left out");
    }
  }
  for (const SceneObject* child : source.Children())
    CopyInto(*child, scene, &copy, context, made);
}

SceneObject& CopySubtree(const SceneObject& original, Scene& scene, SceneObject* parent) {
  RecycledVector<SceneObject*> made;
  // While copying, the scene holds back callbacks: they must see a copy whose references are set.
  const bool wasBuilding = SceneObjectAccess::SetBuilding(scene, true);
  {
    CloneContext context;
    CopyInto(original, scene, parent, context, made);
    // Waits until the whole subtree is mapped, because a component can refer to an object copied
    // after it.
    context.FixAll();
  }
  SceneObjectAccess::SetBuilding(scene, wasBuilding);
  if (scene.IsRunning()) {
    for (SceneObject* o : made) {
      // Asked just before each call, so an object that an earlier callback switched off is passed
      // over.
      if (o->ActiveInHierarchy()) SceneObjectAccess::Activate(*o);
    }
  }
  // CopyInto records an object before its children, so the first entry is the copy of the original
  // itself.
  return *made.front();
}

Scene* ActiveScene() {
  LoadedScenes* loaded = LoadedScenes::Current();
  return loaded ? loaded->Active() : nullptr;
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string name,
                               const std::function<void(SceneObject& root)>& build)
    : m_Storage(std::make_unique<Scene>("", -1, nullptr)),
      m_Root(&m_Storage->CreateObject(std::move(name))) {
  if (build) build(*m_Root);
}

ObjectTemplate::~ObjectTemplate() = default;

SceneObject& ObjectTemplate::Instantiate(SceneObject* parent) const {
  return engine::Instantiate(*m_Root, parent);
}

void ObjectTemplate::Reserve(std::size_t copies) const {
  // The copies are alive together until scratch goes, so Reserve(8) takes memory for eight at
  // once; freed one by one, they could all use the same memory.
  Scene scratch("", -1, nullptr);
  for (std::size_t i = 0; i < copies; ++i)
    CopySubtree(*m_Root, scratch, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  if (parent) return CopySubtree(original, parent->GetScene(), parent);
  Scene* scene = ActiveScene();
  if (!scene) {
    Log::Error("Instantiate: no scene is loaded; the copy of " + original.Name() +
               " is made in the scene of its original");
    scene = &original.GetScene();
  }
  return CopySubtree(original, *scene, nullptr);
}

SceneObject& InstantiateInto(const SceneObject& original, Scene& scene) {
  return CopySubtree(original, scene, nullptr);
}

}  // namespace engine
