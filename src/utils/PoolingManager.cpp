/*
 * Keeps pools by name and moves each copy between a pool's free stack and its active list.
 * Creation checks its arguments, fills the stack with inactive copies and then stores the pool;
 * Take moves a copy to the active list and FreeObject moves it back. Object pools and component
 * pools share this path: both track whole objects, and TemplateComponent tells them apart. A
 * deleted pool leaves its name in the map with an empty value, which the lookups handle separately
 * from an unknown name.
 */
#include "utils/PoolingManager.h"

#include <algorithm>

#include "engine/scene/ObjectTemplate.h"

namespace {

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// Compares by address, so two copies of the same template count as different objects.
bool Holds(const std::vector<engine::Ref<engine::SceneObject>>& list,
           const engine::SceneObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == object; });
}

}  // namespace

// The template comes as an untyped pointer because it may be an object or a component. Both
// CreatePool forms call this before they dereference it, so a null template ends here with a
// warning.
bool PoolingManager::CheckParams(std::string_view name, int size, const void* poolObject) const {
  if (name.empty()) {
    engine::Log::Warning("A pool has tried to init with an EMPTY NAME, creation canceled.");
    return false;
  }
  if (size <= 0) {
    engine::Log::Warning("A pool has tried to init with a NULL or NEGATIVE size, creation canceled.");
    return false;
  }
  if (!poolObject) {
    engine::Log::Warning("A pool has tried to init with NO TEMPLATE, creation canceled.");
    return false;
  }
  return true;
}

void PoolingManager::CreatePool(std::string_view _Name, const engine::SceneObject* _Template,
                                int _Size, bool _IsExtensible, engine::SceneObject* _Parent) {
  if (!CheckParams(_Name, _Size, _Template)) return;
  Create(_Name, _Template, -1, _Size, _IsExtensible, _Parent);
}

void PoolingManager::Create(std::string_view name, const engine::SceneObject* templateObject,
                            int component, int size, bool isExtensible,
                            engine::SceneObject* parent) {
  // The names of deleted pools are still in the map, so they are refused here too.
  if (m_Pools.find(name) != m_Pools.end()) {
    engine::Log::Warning("A pool with this identifier already exists : " + std::string(name) +
                         ", creation of the pool canceled.");
    return;
  }
  Pool pool;
  // The cast is needed because the Ref points to a non-const object; the pool uses the template
  // only as the source of copies and for type checks.
  pool.Template = const_cast<engine::SceneObject*>(templateObject);
  pool.TemplateComponent = component;
  pool.IsExtensible = isExtensible;
  pool.Parent = parent;
  for (int i = 0; i < size; ++i)
    AddInstance(pool);
  m_Pools.emplace(std::string(name), std::move(pool));
}

// Adds one free copy, or none when the template has been destroyed, so a caller that needs a copy
// must look at the stack again.
void PoolingManager::AddInstance(Pool& pool) {
  if (!pool.Template) {
    engine::Log::Error("A pool's template is gone: no copy can be added.");
    return;
  }
  engine::SceneObject* parent = pool.Parent ? pool.Parent.Get() : &Object();
  // Counted before the new copy joins: with 2 free and 1 taken, the next one is named "3".
  const std::size_t made = pool.FreeStack.size() + pool.ActiveList.size();
  engine::SceneObject& copy = engine::Instantiate(*pool.Template, parent);
  copy.SetName(std::to_string(made));
  copy.SetActive(false);
  pool.FreeStack.emplace_back(copy);
}

void PoolingManager::DeletePool(std::string_view _Name) {
  auto it = m_Pools.find(_Name);
  if (it == m_Pools.end()) {
    engine::Log::Warning("No pool found for the identifier : " + std::string(_Name));
    return;
  }
  // Deleting the same name twice passes the lookup but finds no pool here, so nothing more
  // happens.
  if (it->second) {
    for (auto& copy : it->second->FreeStack) {
      if (copy) engine::Destroy(*copy);
    }
  }
  // Empties the value and keeps the key, so that Lookup can tell a deleted pool from one that
  // never existed.
  it->second.reset();
}

bool PoolingManager::CheckPoolExistence(std::string_view _Name) const {
  return m_Pools.find(_Name) != m_Pools.end();
}

// Logs nothing, unlike Lookup. The pointer stays valid while other pools are added, since map
// entries do not move, but not after DeletePool on this name.
const PoolingManager::Pool* PoolingManager::FindPool(std::string_view _Name) const {
  auto it = m_Pools.find(_Name);
  return it != m_Pools.end() && it->second ? &*it->second : nullptr;
}

// `freeing` changes only the report for an unknown name: an error when giving back, a warning when
// taking. A deleted pool gives the same warning either way.
PoolingManager::Pool* PoolingManager::Lookup(std::string_view name, bool freeing) {
  auto it = m_Pools.find(name);
  if (it == m_Pools.end()) {
    if (freeing) {
      engine::Log::Error("Pool " + Quoted(name) +
                         " not found, please check you are not freeing a pooled SceneObject as a "
                         "Component or vice versa.");
    } else {
      engine::Log::Warning("Pool " + Quoted(name) + " not found.");
    }
    return nullptr;
  }
  if (!it->second) {
    engine::Log::Warning("The pool " + Quoted(name) + " does not exist or has been deleted.");
    return nullptr;
  }
  return &*it->second;
}

// The component index is dropped, so a component pool also answers here, with the whole object.
engine::SceneObject* PoolingManager::GetInstance(std::string_view _PoolName) {
  int component = -1;
  return Take(_PoolName, component);
}

// Sets `component` only on success; on a null result the caller's value is untouched.
engine::SceneObject* PoolingManager::Take(std::string_view name, int& component) {
  Pool* pool = Lookup(name, false);
  if (!pool) return nullptr;
  // A copy destroyed by the game while it was free is dropped, never handed out.
  std::erase_if(pool->FreeStack, [](const auto& copy) { return !copy; });
  if (pool->FreeStack.empty()) {
    if (!pool->IsExtensible) {
      engine::Log::Warning("No free instance available in pool : " + std::string(name));
      return nullptr;
    }
    AddInstance(*pool);
    engine::Log::Warning("No free instance available in pool : " + std::string(name) +
                         ", but pool is extensible > capacity increased.");
    // Still empty when the template is gone and AddInstance could add nothing.
    if (pool->FreeStack.empty()) return nullptr;
  }
  engine::SceneObject* copy = pool->FreeStack.back().Get();
  pool->FreeStack.pop_back();
  // Recorded as active because FreeObject accepts only copies it finds in this list.
  pool->ActiveList.emplace_back(copy);
  copy->SetActive(true);
  component = pool->TemplateComponent;
  return copy;
}

void PoolingManager::FreeInstance(std::string_view _PoolName, engine::SceneObject* _Instance,
                                  bool _ResetParent) {
  FreeObject(_PoolName, _Instance, _ResetParent, false, true);
}

void PoolingManager::FreeComponent(std::string_view name, engine::Component* instance,
                                   bool resetParent) {
  // Only the very component the pool hands out frees its copy.
  const Pool* pool = FindPool(name);
  // A null instance or a missing pool counts as a match here, so that FreeObject reports the real
  // cause instead of a wrong component.
  const bool pooled = !instance || !pool || pool->TemplateComponent == ComponentIndex(*instance);
  FreeObject(name, instance ? &instance->Object() : nullptr, resetParent, true, pooled);
}

void PoolingManager::FreeObject(std::string_view name, engine::SceneObject* instance,
                                bool resetParent, bool asComponent, bool pooledComponent) {
  Pool* pool = Lookup(name, true);
  if (!pool) return;
  if (!instance) {
    engine::Log::Warning(
        "The specified instance of the pooled object you are trying to free, is null.");
    return;
  }
  // The call must suit the pool: with TemplateComponent 2, freeing the whole object compares true
  // with false and is refused, as is freeing another component of the same copy.
  const bool flavourMatches = (pool->TemplateComponent >= 0) == asComponent && pooledComponent;
  // Searching only the active list means a second free of the same copy, or a copy of another
  // pool, ends in the error below.
  auto it = std::find_if(pool->ActiveList.begin(), pool->ActiveList.end(),
                         [&](const auto& r) { return r.Get() == instance; });
  if (!flavourMatches || it == pool->ActiveList.end()) {
    engine::Log::Error(
        "The specified instance of the pooled object you are trying to free, cannot be found in "
        "this pool's active instances.");
    return;
  }
  pool->ActiveList.erase(it);
  instance->SetActive(false);
  if (resetParent) instance->SetParent(pool->Parent.Get(), true);
  // Keeps a copy from being on the stack twice, which would hand it to two takers at once.
  if (!Holds(pool->FreeStack, instance)) pool->FreeStack.emplace_back(instance);
}

// A position rather than a type, so that the same index finds the matching component on each copy
// even when an object has several of one type.
int PoolingManager::ComponentIndex(const engine::Component& component) {
  const auto& all = component.Object().Components();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == &component) return static_cast<int>(i);
  }
  return -1;
}
