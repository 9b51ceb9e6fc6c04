// Named pools of pre-made copies of an object template, so that objects spawned often are taken
// and given back instead of made and destroyed.
//
//   a copy is     where it is                        GetInstance             FreeInstance
//   free          inactive, on the pool's free stack  activated, taken        refused (not taken)
//   taken         active, in the active list          (another one is taken)  deactivated, freed
//
// The last copy freed is the first taken again. An extensible pool that runs dry adds a copy
// (named by its number, "0", "1", ... in the order made) and never shrinks; a fixed pool answers
// none. Every misuse is a log line and no instance; nothing throws. A pool of whole scene objects
// and a pool of components (CreatePool<T>) are used through the matching calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class PoolingManager : public MonoSingleton<PoolingManager> {
 public:
  struct Pool {
    engine::Ref<engine::SceneObject> Template;  // the object copied
    int TemplateComponent = -1;  // which of its components a typed pool hands out; -1: the object
    std::vector<engine::Ref<engine::SceneObject>> FreeStack;  // the top is the back
    std::vector<engine::Ref<engine::SceneObject>> ActiveList;
    bool IsExtensible = false;
    engine::Ref<engine::SceneObject> Parent;  // none: the copies hang under the manager
  };

  // A pool of copies of `_Template` (an object template's root, or any object).
  void CreatePool(std::string_view _Name, const engine::SceneObject* _Template, int _Size,
                  bool _IsExtensible, engine::SceneObject* _Parent = nullptr);
  // A pool that hands out the copies' T (the copy of `_Template`, a component of the template).
  template <class T>
  void CreatePool(std::string_view _Name, const T* _Template, int _Size, bool _IsExtensible,
                  engine::SceneObject* _Parent = nullptr);
  // Destroys the free copies; taken ones live on untracked. The name stays taken.
  void DeletePool(std::string_view _Name);

  engine::SceneObject* GetInstance(std::string_view _PoolName);
  // Null, with an error, when the pool's copies are not T.
  template <class T>
  T* GetInstance(std::string_view _PoolName);

  // With `_ResetParent` the copy goes back under the pool's parent (the scene root when it has
  // none), keeping its world pose.
  void FreeInstance(std::string_view _PoolName, engine::SceneObject* _Instance,
                    bool _ResetParent = false);
  template <class T>
  void FreeInstance(std::string_view _PoolName, T* _Instance, bool _ResetParent = false) {
    FreeComponent(_PoolName, _Instance, _ResetParent);
  }

  // The name was ever given to a pool (deleted pools included).
  bool CheckPoolExistence(std::string_view _Name) const;
  // The pool of that name; null when there is none or it was deleted.
  const Pool* FindPool(std::string_view _Name) const;

 private:
  void Create(std::string_view name, const engine::SceneObject* templateObject, int component,
              int size, bool isExtensible, engine::SceneObject* parent);
  void AddInstance(Pool& pool);
  bool CheckParams(std::string_view name, int size, const void* poolObject) const;
  // The live pool of that name, or null after the warning of the lookup.
  Pool* Lookup(std::string_view name, bool freeing);
  engine::SceneObject* Take(std::string_view name, int& component);
  void FreeObject(std::string_view name, engine::SceneObject* instance, bool resetParent,
                  bool asComponent, bool pooledComponent);
  void FreeComponent(std::string_view name, engine::Component* instance, bool resetParent);
  static int ComponentIndex(const engine::Component& component);

  // A deleted pool keeps its name with no pool.
  std::map<std::string, std::optional<Pool>, std::less<>> m_Pools;
};

template <class T>
void PoolingManager::CreatePool(std::string_view _Name, const T* _Template, int _Size,
                                bool _IsExtensible, engine::SceneObject* _Parent) {
  if (!CheckParams(_Name, _Size, _Template)) return;
  Create(_Name, &_Template->Object(), ComponentIndex(*_Template), _Size, _IsExtensible, _Parent);
}

template <class T>
T* PoolingManager::GetInstance(std::string_view _PoolName) {
  // The type is checked on the template before anything is taken, so a wrong type loses no copy.
  if (const Pool* pool = FindPool(_PoolName); pool && pool->Template) {
    const engine::SceneObject& original = *pool->Template;
    const auto index = static_cast<std::size_t>(pool->TemplateComponent);
    const bool matches = pool->TemplateComponent < 0
                             ? original.GetComponent<T>() != nullptr
                             : index < original.Components().size() &&
                                   dynamic_cast<T*>(original.Components()[index].get());
    if (!matches) {
      engine::Log::Error("The pool \"" + std::string(_PoolName) +
                         "\" does not hold instances of the type asked for.");
      return nullptr;
    }
  }
  int component = -1;
  engine::SceneObject* copy = Take(_PoolName, component);
  if (!copy) return nullptr;
  if (component < 0) return copy->GetComponent<T>();
  return dynamic_cast<T*>(copy->Components()[static_cast<std::size_t>(component)].get());
}
