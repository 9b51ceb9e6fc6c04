#include "engine/scene/LoadedScenes.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

LoadedScenes* g_Current = nullptr;

// Destroy callbacks may request more destruction; this many rounds in one frame means a loop.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

LoadedScenes::LoadedScenes(BuildList buildList)
    : m_Builds(std::move(buildList)),
      m_Survivors(std::make_unique<Scene>("", -1, this)),
      m_Previous(g_Current) {
  g_Current = this;
}

LoadedScenes::~LoadedScenes() {
  UnloadAll();
  if (g_Current == this) g_Current = m_Previous;
}

LoadedScenes* LoadedScenes::Current() {
  return g_Current;
}

bool LoadedScenes::RequestLoad(const BuildList::Entry* entry, std::string_view what, bool async,
                               std::shared_ptr<AsyncLoad> progress) {
  if (!entry) {
    Log::Error("Scene " + std::string(what) + " is not in the build list");
    return false;
  }
  m_Pending = Request{entry, async, m_FrameCount, std::move(progress)};
  return true;
}

bool LoadedScenes::Load(int buildIndex) {
  return RequestLoad(m_Builds.Find(buildIndex), std::to_string(buildIndex), false, nullptr);
}

bool LoadedScenes::Load(std::string_view pathOrName) {
  return RequestLoad(m_Builds.Find(pathOrName), pathOrName, false, nullptr);
}

std::shared_ptr<const AsyncLoad> LoadedScenes::LoadAsync(int buildIndex) {
  auto progress = std::make_shared<AsyncLoad>();
  RequestLoad(m_Builds.Find(buildIndex), std::to_string(buildIndex), true, progress);
  return progress;
}

std::shared_ptr<const AsyncLoad> LoadedScenes::LoadAsync(std::string_view pathOrName) {
  auto progress = std::make_shared<AsyncLoad>();
  RequestLoad(m_Builds.Find(pathOrName), pathOrName, true, progress);
  return progress;
}

bool LoadedScenes::LoadNow(int buildIndex) {
  if (!Load(buildIndex)) return false;
  CarryOutLoad();
  CarryOutDestroys();
  return true;
}

bool LoadedScenes::LoadNow(std::string_view pathOrName) {
  if (!Load(pathOrName)) return false;
  CarryOutLoad();
  CarryOutDestroys();
  return true;
}

void LoadedScenes::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent())
    root = root->Parent();
  if (&root->GetScene() == m_Survivors.get()) return;
  if (!root->GetScene().Owner()) {
    Log::Error("KeepAcrossLoads: " + root->Name() + " is not in a loaded scene");
    return;
  }
  root->GetScene().RemoveRoot(*root);
  root->GetScene().MoveSubtreeTo(*root, *m_Survivors);
  m_Survivors->AddRoot(*root);
}

SceneObject* LoadedScenes::FindObject(std::string_view name) const {
  for (auto it = m_Scenes.rbegin(); it != m_Scenes.rend(); ++it) {
    if (SceneObject* o = (*it)->FindObject(name); o && o->ActiveInHierarchy()) return o;
  }
  SceneObject* o = m_Survivors->FindObject(name);
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

// --- lifecycle bookkeeping ---

void LoadedScenes::Register(Component& component) {
  component.m_LiveIndex = static_cast<int>(m_Components.size());
  m_Components.push_back(&component);
  for (const std::unique_ptr<TypeCache>& cache : m_TypeCaches)
    if (cache) cache->Add(component);
}

void LoadedScenes::Unregister(Component& component) {
  if (component.m_LiveIndex < 0) return;
  m_Components[component.m_LiveIndex] = nullptr;
  component.m_LiveIndex = -1;
  m_HasHoles = true;
  for (const std::unique_ptr<TypeCache>& cache : m_TypeCaches)
    if (cache) cache->Remove(component);
}

std::size_t LoadedScenes::NextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

void LoadedScenes::Compact() {
  if (!m_HasHoles) return;
  std::erase(m_Components, nullptr);
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    m_Components[i]->m_LiveIndex = static_cast<int>(i);
  }
  m_HasHoles = false;
}

// --- the frame's passes ---
// Each pass walks the components present when it began, by index: callbacks may add components
// (they are called from the next frame on) and request destruction (carried out at the end).

namespace {

bool Runs(const Component* c) {
  return c && c->IsActiveAndEnabled();
}

}  // namespace

void LoadedScenes::RunPhysicsStep() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (Runs(c) && c->m_FirstFrameDone) c->OnPhysicsStep();
  }
}

void LoadedScenes::RunFirstFrame() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (Runs(c) && c->m_Created && !c->m_FirstFrameDone) {
      c->m_FirstFrameDone = true;
      c->OnFirstFrame();
    }
  }
}

void LoadedScenes::RunFrame() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (Runs(c) && c->m_FirstFrameDone) c->OnFrame();
  }
}

void LoadedScenes::RunAfterFrame() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (Runs(c) && c->m_FirstFrameDone) c->OnAfterFrame();
  }
}

void LoadedScenes::RunDebugGui() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (Runs(c) && c->m_Created) c->OnDebugGui();
  }
}

void LoadedScenes::ApplicationQuit() {
  const std::size_t n = m_Components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_Components[i];
    if (c && c->m_Created && !c->m_Destroyed) c->OnApplicationQuit();
  }
}

void LoadedScenes::EndFrame() {
  CarryOutDestroys();
  CarryOutLoad();
  // A new scene's creation callbacks ran at this end of frame: what they asked to destroy (a
  // duplicate singleton, say) goes now too, before it ever sees a frame.
  CarryOutDestroys();
  Compact();
  ++m_FrameCount;
}

// --- destruction ---

void Destroy(SceneObject& object) {
  if (object.m_DestroyRequested) return;
  LoadedScenes* owner = object.GetScene().Owner();
  if (!owner) {
    Log::Error("Destroy: " + object.Name() + " is not in a loaded scene");
    return;
  }
  object.m_DestroyRequested = true;
  owner->m_DestroyObjects.emplace_back(object);
}

void Destroy(Component& component) {
  if (component.m_DestroyRequested) return;
  LoadedScenes* owner = component.Object().GetScene().Owner();
  if (!owner) {
    Log::Error("Destroy: a component of " + component.Name() + " is not in a loaded scene");
    return;
  }
  component.m_DestroyRequested = true;
  owner->m_DestroyComponents.emplace_back(component);
}

void LoadedScenes::CarryOutDestroys() {
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (m_DestroyObjects.empty() && m_DestroyComponents.empty()) return;
    std::vector<Ref<Component>> components;
    components.swap(m_DestroyComponents);
    for (const auto& c : components) {
      Component* live = c.Get();
      if (!live) continue;
      DestroyComponentNow(*live);
      std::erase_if(live->Object().m_Components,
                    [live](const auto& owned) { return owned.get() == live; });
    }
    // The lists go back, emptied, unless callbacks asked for more: their memory then serves the
    // next frame's requests instead of the heap.
    components.clear();
    if (m_DestroyComponents.empty()) m_DestroyComponents.swap(components);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(m_DestroyObjects);
    for (const auto& o : objects) {
      if (SceneObject* live = o.Get()) DestroyNow(*live);
    }
    objects.clear();
    if (m_DestroyObjects.empty()) m_DestroyObjects.swap(objects);
  }
  Log::Error("Destroy callbacks keep requesting destruction; the rest waits for the next frame");
}

void LoadedScenes::DestroyComponentNow(Component& component) {
  component.m_DestroyRequested = true;
  component.NotifyDisabled();
  if (component.m_Created && !component.m_Destroyed) {
    component.m_Destroyed = true;
    component.OnDestroyed();
  }
  component.m_Destroyed = true;
  OnComponentDestroying.Notify(component);
  Unregister(component);
}

void LoadedScenes::DestroyNow(SceneObject& object) {
  // Every object of the subtree hears about it before any of them is freed. The list borrows a
  // kept one's memory (empty when a callback destroys within a destroy) and gives it back.
  std::vector<Ref<SceneObject>> subtree;
  subtree.swap(m_SpareSubtree);
  subtree.emplace_back(object);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->m_DestroyRequested = true;
    for (SceneObject* child : subtree[i]->Children())
      subtree.emplace_back(child);
  }
  for (const auto& o : subtree) {
    if (!o) continue;
    for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
      DestroyComponentNow(*o->m_Components[i]);
    }
  }
  if (SceneObject* root = subtree.front().Get()) root->GetScene().FreeObject(*root);
  subtree.clear();
  if (subtree.capacity() > m_SpareSubtree.capacity()) m_SpareSubtree.swap(subtree);
}

void LoadedScenes::Unload(Scene& scene) {
  // Copy the roots: freeing changes the list.
  std::vector<Ref<SceneObject>> roots(scene.RootObjects().begin(), scene.RootObjects().end());
  for (const auto& r : roots) {
    if (SceneObject* root = r.Get()) DestroyNow(*root);
  }
}

void LoadedScenes::UnloadAll() {
  m_Pending.reset();
  for (auto& scene : m_Scenes)
    Unload(*scene);
  Unload(*m_Survivors);
  CarryOutDestroys();
  m_Scenes.clear();
  Compact();
}

// --- loading ---

void LoadedScenes::CarryOutLoad() {
  if (!m_Pending) return;
  if (m_Pending->async && m_Pending->requestedAtFrame == m_FrameCount) {
    if (m_Pending->progress) m_Pending->progress->progress = 0.9f;
    return;
  }
  const Request request = *m_Pending;
  m_Pending.reset();

  for (auto& scene : m_Scenes)
    Unload(*scene);
  CarryOutDestroys();
  m_Scenes.clear();
  Compact();

  OnSceneLoading.Notify(*request.entry);
  m_Scenes.push_back(std::make_unique<Scene>(request.entry->path, request.entry->index, this));
  Scene& scene = *m_Scenes.back();
  scene.m_Building = true;
  if (request.entry->builder) request.entry->builder(scene);
  scene.FinishBuilding();
  if (request.progress) {
    request.progress->progress = 1.f;
    request.progress->isDone = true;
  }
  OnSceneLoaded.Notify(scene);
}

}  // namespace engine
