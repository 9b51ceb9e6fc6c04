// A scene object: a named node of a scene with a pose, children in order, and components.
// Objects are made by their scene (Scene::CreateObject) and freed by it; hold a Ref, not a pointer,
// to an object that may be destroyed while you hold it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Identity.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Identity {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  // Its own flag, and whether it and every parent are active.
  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  int Layer() const { return m_Layer; }
  void SetLayer(int layer);

  Scene& GetScene() const { return *m_Scene; }
  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }

  SceneObject* Parent() const { return m_Parent; }
  const RecycledVector<SceneObject*>& Children() const { return m_Children; }
  // Its position among its siblings (or among the scene's roots).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by a path of names ("Panel/Button"), or null.
  SceneObject* FindChild(std::string_view path) const;
  // Moves it under `parent` (null: to the roots of its scene), as the last child. With
  // `keepWorldPose` its world position, rotation and scale stay; otherwise its local ones do.
  // A parent in another scene takes the object into that scene. Parenting under itself or one of
  // its own descendants is refused.
  bool SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsChildOf(const SceneObject& ancestor) const;

  // Adds a component of type T, made from `args`. On an active object of a running scene its
  // OnCreate and OnEnabled run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // The first component of class or interface T on this object, or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // On this object, else on the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const;
  // On this object, else on its descendants depth first (active ones only, unless asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  const RecycledVector<std::unique_ptr<Component>>& Components() const { return m_Components; }
  bool IsDestroyRequested() const { return m_DestroyRequested; }

  // Called by the physics layer when a trigger volume involving this object starts or stops
  // touching `other`: every enabled component of an active object hears it.
  void SendTriggerEnter(Component& other);
  void SendTriggerExit(Component& other);

 private:
  friend class Component;
  friend class Scene;
  friend class LoadedScenes;
  friend struct SceneObjectAccess;
  friend void Destroy(SceneObject&);
  friend void Destroy(Component&);

  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& original);

  Component& AttachComponent(std::unique_ptr<Component> component);
  // Re-derives the active-in-hierarchy flag down the subtree and runs the lifecycle callbacks of
  // every object whose flag changed.
  void RefreshActive();
  void RunActivationCallbacks();
  void RunDeactivationCallbacks();
  template <class T>
  T* FindInChildren(bool includeInactive) const;

  std::string m_Name;
  Scene* m_Scene;
  SceneObject* m_Parent = nullptr;
  RecycledVector<SceneObject*> m_Children;
  RecycledVector<std::unique_ptr<Component>> m_Components;
  Transform m_Transform;
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_DestroyRequested = false;
};

// Requests destruction at the end of the frame (with all its children, for an object). Until then
// it is still found by every lookup; afterwards every Ref to it reads null.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T>
std::unique_ptr<Component> SceneObject::CloneAs(const Component& original) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(original));
  } else {
    return nullptr;
  }
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->m_Clone = &CloneAs<T>;
  return static_cast<T&>(AttachComponent(std::move(component)));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : m_Components) {
    if (c->m_Destroyed) continue;
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : m_Components) {
    if (c->m_Destroyed) continue;
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->m_Parent) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  return FindInChildren<T>(includeInactive);
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
  for (const SceneObject* child : m_Children) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

}  // namespace engine
