// A component: behaviour and data attached to a scene object. The host calls the callbacks below;
// within one frame they come in the order of the host's frame (see docs/architecture.md).
//
//   callback          when
//   OnCreate          the first time the object is active in the hierarchy (for a scene: after
//                     its builder made every object, in the order they were made)
//   OnEnabled         after OnCreate, and whenever it becomes enabled on an active object again
//   OnFirstFrame      once, before its first OnFrame, on the first frame it is active and enabled
//   OnPhysicsStep     every fixed physics step, once it has had OnFirstFrame
//   OnFrame           every frame, once it has had OnFirstFrame
//   OnAfterFrame      every frame, after every OnFrame, timed routine and tween
//   OnDebugGui        every debug-GUI pass
//   OnTriggerEnter/Exit  a trigger volume began or stopped touching `other` (a collider)
//   OnDisabled        it stops being active and enabled (also just before OnDestroyed)
//   OnDestroyed       at the end of the frame its destruction was requested in, if it had OnCreate
//   OnApplicationQuit the application is quitting, before anything is destroyed
//
// Only enabled components on objects active in the hierarchy get the per-step, per-frame and GUI
// callbacks. A component is copied with its object when an object template is instantiated: its
// fields are copied as they are, with Ref fields pointed into the copy (see Ref.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Identity.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Identity {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& Object() const { return *m_Object; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return m_DestroyRequested; }

  // Components on the same object, its parents or its children (see SceneObject).
  template <class T>
  T* GetComponent() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnTriggerEnter(Component& other) { (void)other; }
  virtual void OnTriggerExit(Component& other) { (void)other; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class LoadedScenes;
  friend struct SceneObjectAccess;
  friend void Destroy(SceneObject&);
  friend void Destroy(Component&);

  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  // The host's repeated passes. A component whose class does not override one of these callbacks
  // reaches the empty default below the first time the pass calls it, which marks it, and the pass
  // leaves it out from then on: most components need none of them, and a frame walks only the
  // ones that do. The defaults are private so that nothing but the pass reaches them (an override
  // cannot call them as its base's); override the callbacks at any access.
  enum Pass : std::uint8_t {
    kPhysicsStepPass,
    kFramePass,
    kAfterFramePass,
    kDebugGuiPass,
    kFirstFramePass,
    kPassCount
  };
  virtual void OnPhysicsStep() { m_SkippedPasses |= 1u << kPhysicsStepPass; }
  virtual void OnFrame() { m_SkippedPasses |= 1u << kFramePass; }
  virtual void OnAfterFrame() { m_SkippedPasses |= 1u << kAfterFramePass; }
  virtual void OnDebugGui() { m_SkippedPasses |= 1u << kDebugGuiPass; }

  // Lifecycle steps, each safe to call when it does not apply.
  void Create();
  void NotifyEnabled();
  void NotifyDisabled();

  SceneObject* m_Object = nullptr;
  CloneFn m_Clone = nullptr;
  bool m_Enabled = true;
  bool m_Created = false;
  bool m_EnabledNotified = false;  // OnEnabled ran with no OnDisabled since
  bool m_FirstFrameDone = false;
  bool m_DestroyRequested = false;
  bool m_Destroyed = false;          // OnDestroyed ran; the component is about to be freed
  std::uint8_t m_SkippedPasses = 0;  // bit per Pass whose empty default it reached
  int m_LiveIndex = -1;  // its slot in LoadedScenes' list, -1 when not in a loaded scene
  // Its slot in each pass's list (-1 when out of it); the first-frame pass drops it once done.
  int m_PassIndex[kPassCount] = {-1, -1, -1, -1, -1};
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return m_Object->GetComponent<T>();
}

// Inline: every per-frame pass asks it of every component.
inline bool Component::IsActiveAndEnabled() const {
  return m_Enabled && !m_Destroyed && m_Object && m_Object->ActiveInHierarchy();
}

}  // namespace engine
