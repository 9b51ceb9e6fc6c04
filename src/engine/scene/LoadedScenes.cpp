/*
 * Runs the components of the loaded scenes through each frame and puts off destruction and scene
 * loads until the frame ends. Register lists a component in its passes, the Run functions call
 * those lists, and Destroy and Load only record requests, which EndFrame carries out. The lists
 * are walked by index while callbacks change them, so removal leaves a null, and Compact, which
 * must run outside any pass, closes the gaps. DestroyNow and DestroyComponentNow do the actual
 * teardown for requests, scene changes and shutdown alike.
 */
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
  // Goes first so that destruction callbacks can still reach this instance through Current() if it
  // is the current one.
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
  // Overwrites an earlier request, whereas an unknown scene returns above and leaves that one
  // pending. The entry is kept as a bare pointer, so it must stay in place until the load is
  // carried out.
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
  // The caller gets this object even for an unknown scene; it then stays at progress 0 with isDone
  // false.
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
  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    const bool done = pass == Component::kFirstFramePass
                          ? component.m_FirstFrameDone
                          : (component.m_SkippedPasses & (1u << pass)) != 0;
    if (done) continue;
    std::vector<Component*>& list = m_Passes[pass].components;
    component.m_PassIndex[pass] = static_cast<int>(list.size());
    list.push_back(&component);
  }
  for (const std::unique_ptr<TypeCache>& cache : m_TypeCaches)
    if (cache) cache->Add(component);
}

void LoadedScenes::Unregister(Component& component) {
  if (component.m_LiveIndex < 0) return;
  // A null keeps the other components' indices valid, and a pass in progress steps over it. The -1
  // below makes a second Unregister do nothing.
  m_Components[component.m_LiveIndex] = nullptr;
  component.m_LiveIndex = -1;
  m_HasHoles = true;
  for (int pass = 0; pass < Component::kPassCount; ++pass)
    DropFromPass(component, pass);
  for (const std::unique_ptr<TypeCache>& cache : m_TypeCaches)
    if (cache) cache->Remove(component);
}

void LoadedScenes::DropFromPass(Component& component, int pass) {
  int& index = component.m_PassIndex[pass];
  if (index < 0) return;
  m_Passes[pass].components[index] = nullptr;
  m_Passes[pass].hasHoles = true;
  index = -1;
}

std::size_t LoadedScenes::NextTypeSlot() {
  // Shared by all LoadedScenes instances, so a slot can lie beyond the end of one instance's
  // m_TypeCaches; Candidates grows the vector to fit.
  static std::size_t next = 0;
  return next++;
}

// Closes the gaps and renumbers the indices the components hold: {A, null, C} becomes {A, C}, and
// C's index goes from 2 to 1. The order stays. It must not run during a pass, whose loop counts on
// positions staying put and the list not shrinking.
void LoadedScenes::Compact() {
  if (m_HasHoles) {
    std::erase(m_Components, nullptr);
    for (std::size_t i = 0; i < m_Components.size(); ++i)
      m_Components[i]->m_LiveIndex = static_cast<int>(i);
    m_HasHoles = false;
  }
  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    PassList& p = m_Passes[pass];
    if (!p.hasHoles) continue;
    std::erase(p.components, nullptr);
    for (std::size_t i = 0; i < p.components.size(); ++i)
      p.components[i]->m_PassIndex[pass] = static_cast<int>(i);
    p.hasHoles = false;
  }
}

// --- the frame's passes ---
// Each pass walks the components present when it began, by index: callbacks may add components
// (they are called from the next frame on) and request destruction (carried out at the end). A
// component that turns out not to override the pass's callback leaves the pass (see Component).

namespace {

bool Runs(const Component* c) {
  return c && c->IsActiveAndEnabled();
}

}  // namespace

template <class Call>
void LoadedScenes::RunPass(int pass, Call call) {
  // Refers to the vector itself, not to its elements, so a callback that adds a component may make
  // it reallocate without harm to the loop; n, taken once, leaves the newcomer for a later run.
  std::vector<Component*>& list = m_Passes[pass].components;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // The debug GUI reaches every created component; the rest wait for its first frame.
    const bool ready =
        pass == Component::kDebugGuiPass ? c && c->m_Created : c && c->m_FirstFrameDone;
    if (!ready || !Runs(c)) continue;
    call(*c);
    // c is still alive here because Destroy only queues it during the callback.
    if (c->m_SkippedPasses & (1u << pass)) DropFromPass(*c, pass);
  }
}

void LoadedScenes::RunPhysicsStep() {
  RunPass(Component::kPhysicsStepPass, [](Component& c) { c.OnPhysicsStep(); });
}

void LoadedScenes::RunFirstFrame() {
  std::vector<Component*>& list = m_Passes[Component::kFirstFramePass].components;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // An inactive component stays listed and gets its first frame in whichever later frame finds
    // it active.
    if (Runs(c) && c->m_Created && !c->m_FirstFrameDone) {
      // Set before the callback, so the component counts as started for the later passes and
      // cannot get a second first frame.
      c->m_FirstFrameDone = true;
      DropFromPass(*c, Component::kFirstFramePass);
      c->OnFirstFrame();
    }
  }
}

void LoadedScenes::RunFrame() {
  RunPass(Component::kFramePass, [](Component& c) { c.OnFrame(); });
}

void LoadedScenes::RunAfterFrame() {
  RunPass(Component::kAfterFramePass, [](Component& c) { c.OnAfterFrame(); });
}

void LoadedScenes::RunDebugGui() {
  RunPass(Component::kDebugGuiPass, [](Component& c) { c.OnDebugGui(); });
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
  // Counted last, so a request made during this frame carries the number that CarryOutLoad
  // compares it with.
  ++m_FrameCount;
}

// --- destruction ---

void Destroy(SceneObject& object) {
  // The flag makes repeated requests count once; it is set only when the object is really queued.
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

// Works in rounds, because callbacks can queue more. An object that a component's callback asks to
// destroy goes in the same round, as the object list is taken afterwards; what an object's
// teardown asks for waits for the next round. Refs whose target an earlier step freed come back
// null and are skipped.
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
  // Flagged up front so that the component's own callbacks cannot queue it for destruction again.
  component.m_DestroyRequested = true;
  component.NotifyDisabled();
  // A component whose creation never ran gets no OnDestroyed, but listeners of
  // OnComponentDestroying still hear of it.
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
  // The list grows while it is walked, parents before children, hence the index: a root with A and
  // B, and C under A, gives root, A, B, C.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->m_DestroyRequested = true;
    for (SceneObject* child : subtree[i]->Children())
      subtree.emplace_back(child);
  }
  for (const auto& o : subtree) {
    if (!o) continue;
    // By index, since a callback may add components; those are then destroyed as well.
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
  // An async request made in frame 10 stops at 0.9 at the end of that frame and loads at the end
  // of frame 11.
  if (m_Pending->async && m_Pending->requestedAtFrame == m_FrameCount) {
    if (m_Pending->progress) m_Pending->progress->progress = 0.9f;
    return;
  }
  // Copied out and cleared first, so that a load requested by a callback or the builder below
  // stays pending for the next end of frame instead of being wiped.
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
  // Holds back the callbacks until FinishBuilding, so that they see a whole scene.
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
