// The base of every scene singleton: one instance of T is expected in the loaded scenes, and
// MonoSingleton<T>::Instance() finds it without any reference wired in the scene.
//
// The lookup is cached, and the cache never outlives its component: once the component is freed
// (its scene unloaded, or it was destroyed) the next lookup searches again. It never creates an
// instance and never removes a duplicate; inside the editor it warns about both cases.
#pragma once

#include <mutex>
#include <string>

#include "engine/host/Environment.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The instance of T in the loaded scenes (derived types count), or null.
  static T* Instance();

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton&) = default;
  // Whichever instance goes, the cache is dropped: a duplicate's death only costs a new search.
  ~MonoSingleton() override { s_Instance.Reset(); }

 private:
  static inline engine::Ref<T> s_Instance;
  static inline std::mutex s_Lock;
};

template <class T>
T* MonoSingleton<T>::Instance() {
  std::lock_guard<std::mutex> lock(s_Lock);
  if (T* cached = s_Instance.Get()) return cached;

  engine::LoadedScenes* scenes = engine::LoadedScenes::Current();
  T* first = scenes ? scenes->FindFirst<T>() : nullptr;
  if (engine::Environment::InsideEditor()) {
    const std::string name(engine::TypeName<T>());
    if (!first) {
      engine::Log::Warning("NO instance found for the type \"" + name + "\"");
      return nullptr;
    }
    std::vector<T*> all;
    scenes->FindAll(all);
    if (all.size() >= 2)
      engine::Log::Warning("MULTIPLE instances of \"" + name + "\" in the scene");
  }
  if (first) s_Instance = first;
  return first;
}
