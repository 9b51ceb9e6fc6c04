/*
 * Keeps ownership apart from structure: `m_Objects` owns the objects in a flat list, while
 * `m_Roots` and the objects' parent and child pointers only arrange them. Creating, moving and
 * freeing therefore each have to update both sides. While `m_Building` is set no callbacks run;
 * FinishBuilding clears it and catches up on them, and from then on changes call the components at
 * once.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

SceneObject* FindDepthFirst(SceneObject& node, std::string_view name) {
  if (node.Name() == name) return &node;
  for (SceneObject* child : node.Children()) {
    if (SceneObject* found = FindDepthFirst(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

Scene::Scene(std::string path, int buildIndex, LoadedScenes* owner)
    : m_Path(std::move(path)), m_Name(NameOf(m_Path)), m_BuildIndex(buildIndex), m_Owner(owner) {}

Scene::~Scene() {
  // Children before parents is not needed: objects hold no ownership of each other.
  m_Roots.clear();
  m_Objects.clear();
}

// Cuts at the last dot after the last slash: "levels/a.b.scene" gives "a.b". A name whose only dot
// comes first is kept whole.
std::string Scene::NameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent && &parent->GetScene() != this) {
    Log::Error("CreateObject: the parent of " + name + " belongs to another scene; made a root");
    parent = nullptr;
  }
  m_Objects.push_back(std::make_unique<SceneObject>(std::move(name), *this));
  SceneObject& object = *m_Objects.back();
  object.m_Parent = parent;
  if (parent) {
    parent->m_Children.push_back(&object);
    // Copied directly instead of through RefreshActive: a new object has no components that would
    // need callbacks.
    object.m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
  } else {
    m_Roots.push_back(&object);
  }
  return object;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  for (SceneObject* root : m_Roots) {
    if (SceneObject* found = FindDepthFirst(*root, name)) return found;
  }
  return nullptr;
}

void Scene::AddRoot(SceneObject& object, int index) {
  if (index < 0 || index >= static_cast<int>(m_Roots.size())) {
    m_Roots.push_back(&object);
  } else {
    m_Roots.insert(m_Roots.begin() + index, &object);
  }
}

void Scene::RemoveRoot(SceneObject& object) {
  std::erase(m_Roots, &object);
}

// Gives up ownership only; the parent, child and root links are left for the caller to mend. Null
// when the object is not owned here.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  auto it = std::find_if(m_Objects.begin(), m_Objects.end(),
                         [&](const auto& o) { return o.get() == &object; });
  if (it == m_Objects.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  m_Objects.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->m_Scene = this;
  SceneObject& o = *object;
  m_Objects.push_back(std::move(object));
  // A template's objects join a loaded scene: their components start being called.
  if (m_Owner) {
    for (auto& c : o.m_Components) {
      if (c->m_LiveIndex < 0) m_Owner->Register(*c);
    }
  }
}

// Collects the subtree breadth first by appending to the list it walks, then moves ownership one
// object at a time. Links inside the subtree stay valid because the objects keep their addresses;
// SetParent mends the links of `root` itself.
void Scene::MoveSubtreeTo(SceneObject& root, Scene& target) {
  if (&target == this) return;
  std::vector<SceneObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (SceneObject* child : subtree[i]->m_Children)
      subtree.push_back(child);
  }
  for (SceneObject* o : subtree)
    target.Adopt(Release(*o));
}

void Scene::FreeObject(SceneObject& object) {
  if (object.m_Parent) {
    std::erase(object.m_Parent->m_Children, &object);
  } else {
    RemoveRoot(object);
  }
  // Children first, so that nothing points at a freed parent while the rest go.
  while (!object.m_Children.empty()) {
    // The child's own FreeObject call erases it from this list, which is what ends the loop.
    SceneObject* child = object.m_Children.back();
    FreeObject(*child);
  }
  std::unique_ptr<SceneObject> owned = Release(object);
  owned.reset();
}

void Scene::FinishBuilding() {
  // Cleared first, so that components added by the callbacks below start at once in
  // AttachComponent instead of waiting for a pass already under way.
  m_Building = false;
  // Over a copy: a callback may move objects out (to the survivors) or destroy them. Objects
  // made by these callbacks are running already and are not in the copy.
  std::vector<Ref<SceneObject>> built;
  built.reserve(m_Objects.size());
  for (const auto& o : m_Objects)
    built.emplace_back(o.get());
  for (const Ref<SceneObject>& ref : built) {
    SceneObject* o = ref.Get();
    if (o && o->ActiveInHierarchy()) o->RunActivationCallbacks();
  }
}

}  // namespace engine
