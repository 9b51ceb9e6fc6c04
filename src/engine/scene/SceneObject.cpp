/*
 * Ties changes of a node's place, active flag and components to the lifecycle callbacks. SetActive
 * and SetParent both end in RefreshActive, which re-derives the cached flag down the subtree and,
 * in a running scene, calls the components of each object whose flag changed. AttachComponent does
 * the same for a component added later. Callbacks may change an object while its lists are being
 * walked, so those loops go by index and read the size again at each step.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : m_Name(std::move(name)), m_Scene(&scene), m_Transform(*this) {}

// Components go first: their destructors may still look at the object.
SceneObject::~SceneObject() {
  // Done by hand because `m_Transform` is declared after the components and would otherwise be
  // destroyed before them.
  m_Components.clear();
}

void SceneObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  RefreshActive();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    Log::Error("Layer " + std::to_string(layer) + " is out of range for " + m_Name);
    return;
  }
  m_Layer = layer;
}

void SceneObject::RefreshActive() {
  const bool now = m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
  // An unchanged flag ends the descent: the children derive theirs from it, so theirs stand as
  // well.
  if (now == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = now;
  if (m_Scene->IsRunning()) {
    if (now) {
      RunActivationCallbacks();
    } else {
      RunDeactivationCallbacks();
    }
  }
  // By index: a callback may add children (they start with the right flag already).
  for (std::size_t i = 0; i < m_Children.size(); ++i)
    m_Children[i]->RefreshActive();
}

// Create is called on every activation, not just the first. The flag is read again after each
// callback, since one may deactivate the object; the remaining components are then left alone.
void SceneObject::RunActivationCallbacks() {
  for (std::size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i) {
    Component& c = *m_Components[i];
    c.Create();
    if (m_ActiveInHierarchy) c.NotifyEnabled();
  }
}

void SceneObject::RunDeactivationCallbacks() {
  for (std::size_t i = 0; i < m_Components.size() && !m_ActiveInHierarchy; ++i) {
    m_Components[i]->NotifyDisabled();
  }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_Object = this;
  m_Components.push_back(std::move(component));
  // Registered even while the scene is being built; Create then waits for FinishBuilding or, on an
  // inactive object, for its activation.
  if (LoadedScenes* owner = m_Scene->Owner()) owner->Register(c);
  if (m_Scene->IsRunning() && m_ActiveInHierarchy) {
    c.Create();
    c.NotifyEnabled();
  }
  return c;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal, so the index counts the other siblings only: moving A to 2 in A B C
  // D gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Follows the first child of each name and does not go back to try a namesake. An empty path gives
// null, and "Panel/" finds Panel.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : node->m_Children) {
      if (child->m_Name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<SceneObject*>(node);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = m_Parent; p; p = p->m_Parent) {
    if (p == &ancestor) return true;
  }
  return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("Cannot parent " + m_Name + " under itself or one of its children");
    return false;
  }
  // Read before any link changes, as these are computed through the old parent.
  const glm::vec3 position = m_Transform.Position();
  const glm::quat rotation = m_Transform.Rotation();
  const glm::vec3 scale = m_Transform.LossyScale();

  if (m_Parent) {
    std::erase(m_Parent->m_Children, this);
  } else {
    m_Scene->RemoveRoot(*this);
  }
  if (parent && parent->m_Scene != m_Scene) m_Scene->MoveSubtreeTo(*this, *parent->m_Scene);
  m_Parent = parent;
  if (parent) {
    parent->m_Children.push_back(this);
  } else {
    m_Scene->AddRoot(*this);
  }

  m_Transform.MarkMoved();  // a new chain of parents: the world pose changed
  if (keepWorldPose) {
    m_Transform.SetPosition(position);
    m_Transform.SetRotation(rotation);
    const glm::vec3 parentScale = parent ? parent->m_Transform.LossyScale() : glm::vec3(1.f);
    glm::vec3 local = scale;
    // Divides out the new parent's scale per axis: a world scale of 6 under a parent of 2 stores
    // 3. A zero parent axis stores 0 instead of dividing by it.
    for (int i = 0; i < 3; ++i)
      local[i] = parentScale[i] != 0.f ? scale[i] / parentScale[i] : 0.f;
    m_Transform.SetLocalScale(local);
  }
  // Comes last so that callbacks see the new parent and the final pose.
  RefreshActive();
  return true;
}

void SceneObject::SendTriggerEnter(Component& other) {
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component& c = *m_Components[i];
    if (c.m_Created && c.IsActiveAndEnabled()) c.OnTriggerEnter(other);
  }
}

// A component that is disabled by the time of the exit is not told of it, even if it heard the
// enter.
void SceneObject::SendTriggerExit(Component& other) {
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component& c = *m_Components[i];
    if (c.m_Created && c.IsActiveAndEnabled()) c.OnTriggerExit(other);
  }
}

}  // namespace engine
