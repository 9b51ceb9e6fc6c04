// The scenes that are loaded: the active scene, the scene of objects that survive scene loads,
// the build list they come from, scene loading, the type queries over everything loaded, and the
// per-frame passes that call components. The host calls the passes in the order of its frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Progress of an asynchronous load. It completes at the end of a later frame than the request;
// one that a later request replaced never completes.
struct AsyncLoad {
  bool isDone = false;
  float progress = 0.f;
};

class LoadedScenes {
 public:
  explicit LoadedScenes(BuildList buildList = {});
  // Unloads everything, with the destruction callbacks.
  ~LoadedScenes();
  LoadedScenes(const LoadedScenes&) = delete;
  LoadedScenes& operator=(const LoadedScenes&) = delete;

  // The instance the game works with: the last one made that is still alive.
  static LoadedScenes* Current();

  BuildList& Builds() { return m_Builds; }
  const BuildList& Builds() const { return m_Builds; }

  // Requests a load that replaces every loaded scene but the survivors', carried out at the end of
  // this frame; the last request of a frame wins. False, with an error in the log, for a scene that
  // is not in the build list.
  bool Load(int buildIndex);
  bool Load(std::string_view pathOrName);
  // The same, carried out at the end of a later frame than this one.
  std::shared_ptr<const AsyncLoad> LoadAsync(int buildIndex);
  std::shared_ptr<const AsyncLoad> LoadAsync(std::string_view pathOrName);
  // Loads at once: for start-up and tests, never from inside a frame.
  bool LoadNow(int buildIndex);
  bool LoadNow(std::string_view pathOrName);
  bool IsLoadPending() const { return m_Pending.has_value(); }

  // The scene loaded last, or null before the first load.
  Scene* Active() const { return m_Scenes.empty() ? nullptr : m_Scenes.back().get(); }
  Scene& Survivors() { return *m_Survivors; }
  // Moves the object's root, with everything under it, to the survivors' scene.
  void KeepAcrossLoads(SceneObject& object);

  // Every component of class or interface T on an active object of any loaded scene, in the order
  // the components were added. Destroyed ones stay in until the end of their frame.
  template <class T>
  void FindAll(std::vector<T*>& out) const;
  template <class T>
  T* FindFirst() const;
  // The first active object with that name, over the active scene then the survivors.
  SceneObject* FindObject(std::string_view name) const;

  // --- the host's frame ---
  void RunPhysicsStep();
  void RunFirstFrame();
  void RunFrame();
  void RunAfterFrame();
  void RunDebugGui();
  // Step 11: carries out the destroy requests, then a requested scene load (and what its creation
  // callbacks asked to destroy).
  void EndFrame();
  void ApplicationQuit();
  // Destroys every scene, the survivors' too.
  void UnloadAll();

  // Raised for each component just before it is freed, after its OnDestroyed: whatever the host
  // keeps per component (calls, routines, tweens) drops it here.
  Event<Component&> OnComponentDestroying;
  // Raised when a load takes effect: after the old scenes are gone and before the builder runs.
  Event<const BuildList::Entry&> OnSceneLoading;
  // Raised once the new scene's creation callbacks have run.
  Event<Scene&> OnSceneLoaded;

 private:
  friend class SceneObject;
  friend class Scene;
  friend void Destroy(SceneObject&);
  friend void Destroy(Component&);

  struct Request {
    const BuildList::Entry* entry;
    bool async;
    std::int64_t requestedAtFrame;
    std::shared_ptr<AsyncLoad> progress;
  };

  bool RequestLoad(const BuildList::Entry* entry, std::string_view what, bool async,
                   std::shared_ptr<AsyncLoad> progress);
  void CarryOutLoad();
  void CarryOutDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void Unload(Scene& scene);
  void Register(Component& component);
  void Unregister(Component& component);
  void Compact();
  void DropFromPass(Component& component, int pass);
  template <class Call>
  void RunPass(int pass, Call call);
  struct TypeCache;
  template <class T>
  struct TypeCacheOf;
  template <class T>
  const auto& Candidates() const;
  // A process-wide index per type asked for, into m_TypeCaches.
  static std::size_t NextTypeSlot();

  BuildList m_Builds;
  std::vector<std::unique_ptr<Scene>> m_Scenes;
  std::unique_ptr<Scene> m_Survivors;
  // Every component of every loaded scene in the order it was added; holes are nulls until the
  // end of the frame.
  std::vector<Component*> m_Components;
  bool m_HasHoles = false;
  // Per pass of the frame, the components it still calls, in the order they were added; holes
  // are nulls until the end of the frame.
  struct PassList {
    std::vector<Component*> components;
    bool hasHoles = false;
  };
  PassList m_Passes[Component::kPassCount];
  // One cache per type asked for by FindAll or FindFirst, by its slot; null until asked.
  mutable std::vector<std::unique_ptr<TypeCache>> m_TypeCaches;
  std::vector<Ref<SceneObject>> m_DestroyObjects;
  std::vector<Ref<Component>> m_DestroyComponents;
  // DestroyNow's list of a subtree, kept between calls.
  std::vector<Ref<SceneObject>> m_SpareSubtree;
  std::optional<Request> m_Pending;
  std::int64_t m_FrameCount = 0;
  LoadedScenes* m_Previous;
};

// The components of one type, active or not, in the order they were added, each with its
// Component part (so that reading its state needs no second cast). Made by one pass over every
// component the first time the type is asked for, then kept up to date as components come and
// go: adding a component costs one remembered cast per type asked for so far, never a rebuild.
struct LoadedScenes::TypeCache {
  virtual ~TypeCache() = default;
  virtual void Add(Component& component) = 0;
  virtual void Remove(Component& component) = 0;
};

template <class T>
struct LoadedScenes::TypeCacheOf final : TypeCache {
  struct Found {
    T* typed;
    Component* component;
  };
  std::vector<Found> found;

  void Add(Component& component) override {
    if (T* t = ComponentCast<T>(&component)) found.push_back({t, &component});
  }
  void Remove(Component& component) override {
    if (!ComponentCast<T>(&component)) return;
    for (std::size_t i = found.size(); i-- > 0;) {
      if (found[i].component == &component) {
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
};

template <class T>
const auto& LoadedScenes::Candidates() const {
  static const std::size_t slot = NextTypeSlot();
  if (slot >= m_TypeCaches.size()) m_TypeCaches.resize(slot + 1);
  std::unique_ptr<TypeCache>& cache = m_TypeCaches[slot];
  if (!cache) {
    auto fresh = std::make_unique<TypeCacheOf<T>>();
    for (Component* c : m_Components)
      if (c) fresh->Add(*c);
    cache = std::move(fresh);
  }
  return static_cast<const TypeCacheOf<T>&>(*cache).found;
}

template <class T>
void LoadedScenes::FindAll(std::vector<T*>& out) const {
  for (const auto& f : Candidates<T>()) {
    if (!f.component->m_Destroyed && f.component->Object().ActiveInHierarchy())
      out.push_back(f.typed);
  }
}

template <class T>
T* LoadedScenes::FindFirst() const {
  for (const auto& f : Candidates<T>()) {
    if (!f.component->m_Destroyed && f.component->Object().ActiveInHierarchy()) return f.typed;
  }
  return nullptr;
}

}  // namespace engine
