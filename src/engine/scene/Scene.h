// A scene: the objects one builder made (and whatever was added at run time), with its roots in
// order. Scenes are loaded and unloaded by LoadedScenes; an object template keeps its subtree in a
// scene of its own that never runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Recycled.h"

namespace engine {

class LoadedScenes;
class SceneObject;

class Scene {
 public:
  // `owner` is null for a scene that never runs (an object template's storage).
  Scene(std::string path, int buildIndex, LoadedScenes* owner);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The path it was loaded by ("scenes/levels/Street1.scene"), its bare name ("Street1"), and its
  // index in the build list (-1 for scenes that are not in it).
  const std::string& Path() const { return m_Path; }
  const std::string& Name() const { return m_Name; }
  int BuildIndex() const { return m_BuildIndex; }

  // Makes an object here, as the last root or the last child of `parent` (which must belong to
  // this scene). In a running scene it is active at once, with no components yet.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  const RecycledVector<SceneObject*>& RootObjects() const { return m_Roots; }
  // Every object, in the order they were made (or moved here).
  std::size_t ObjectCount() const { return m_Objects.size(); }
  // The first object with that name, depth first over the roots in order, active or not.
  SceneObject* FindObject(std::string_view name) const;

  LoadedScenes* Owner() const { return m_Owner; }
  // Runs callbacks: owned by LoadedScenes and its builder has returned.
  bool IsRunning() const { return m_Owner != nullptr && !m_Building; }

  // The bare name of a scene path: no folders, no extension.
  static std::string NameOf(std::string_view path);

 private:
  friend class SceneObject;
  friend class LoadedScenes;
  friend struct SceneObjectAccess;

  void AddRoot(SceneObject& object, int index = -1);
  void RemoveRoot(SceneObject& object);
  // Moves `root` and its descendants, with ownership, into `target`.
  void MoveSubtreeTo(SceneObject& root, Scene& target);
  std::unique_ptr<SceneObject> Release(SceneObject& object);
  void Adopt(std::unique_ptr<SceneObject> object);
  void FreeObject(SceneObject& object);
  // Runs the creation callbacks of everything made while building, in the order it was made.
  void FinishBuilding();

  std::string m_Path;
  std::string m_Name;
  int m_BuildIndex;
  LoadedScenes* m_Owner;
  bool m_Building = false;
  std::vector<std::unique_ptr<SceneObject>> m_Objects;
  RecycledVector<SceneObject*> m_Roots;
};

}  // namespace engine
