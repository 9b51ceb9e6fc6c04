// An object template: a subtree built once and copied on demand, with its components and their
// fields. Its own objects never run; each copy runs its creation callbacks inside the copy call.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;
class SceneObject;

class ObjectTemplate {
 public:
  // `build` fills the root object (components, children) once, here.
  ObjectTemplate(std::string name, const std::function<void(SceneObject& root)>& build);
  ~ObjectTemplate();
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  // The template's own root, to read or adjust before copies are made.
  SceneObject& Root() const { return *m_Root; }

  // A copy under `parent`, or as the last root of the active scene when `parent` is null.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;

  // Makes `copies` copies in a scene of their own, which never runs, and frees them at once: their
  // memory stays on the engine's free lists, so that many copies can then live at the same time
  // without reaching the heap. For things made many times a second.
  void Reserve(std::size_t copies) const;

 private:
  std::unique_ptr<Scene> m_Storage;
  SceneObject* m_Root;
};

// A copy of any object and its subtree (a template's root, or a live object) under `parent`, or as
// the last root of the active scene when `parent` is null. Refs inside the copied subtree point
// into the copy; Refs to anything else keep their target. Local pose, name, layer and active flags
// are kept. A component that cannot be copied (not copy-constructible) is left out with an error.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// The same as a root of `scene`.
SceneObject& InstantiateInto(const SceneObject& original, Scene& scene);

}  // namespace engine
