// A reference to a scene object, a component, or an interface a component implements, that reads
// as null once its target is freed (destroyed things are freed at the end of the frame).
//
// Use it for every field that points at another scene thing: when an object template or a scene
// object is copied, a Ref inside the copy that pointed into the copied subtree is pointed at the
// matching thing of the copy; a Ref to anything outside keeps its target. Raw pointers get no such
// care and dangle when their target goes.
#pragma once

#include <type_traits>

#include "engine/scene/CloneContext.h"
#include "engine/scene/Identity.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }

  Ref(const Ref& other) : m_Handle(other.m_Handle), m_Target(other.m_Target) { TrackIfCloning(); }
  Ref& operator=(const Ref& other) {
    m_Handle = other.m_Handle;
    m_Target = other.m_Target;
    return *this;
  }
  ~Ref() {
    if (CloneContext* c = CloneContext::Active()) c->Untrack(this);
  }

  T* Get() const { return m_Target && Identity::Resolve(m_Handle) ? m_Target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }

  void Reset() {
    m_Handle = {};
    m_Target = nullptr;
  }

 private:
  void Set(T* target) {
    m_Target = target;
    if (!target) return;
    if constexpr (std::is_base_of_v<Identity, T>) {
      m_Handle = static_cast<const Identity*>(target)->GetHandle();
    } else {
      // An interface: follow the component that implements it.
      const auto* identity = dynamic_cast<const Identity*>(target);
      m_Handle = identity ? identity->GetHandle() : Handle{};
      if (!identity) m_Target = nullptr;
    }
  }

  void TrackIfCloning() {
    if (CloneContext* c = CloneContext::Active(); c && m_Target) c->Track(this, &Ref::Fix);
  }

  static void Fix(void* reference, const CloneContext& context) {
    auto* self = static_cast<Ref*>(reference);
    if (Identity* copy = context.FindCopy(self->m_Handle)) self->Set(dynamic_cast<T*>(copy));
  }

  Handle m_Handle;
  T* m_Target = nullptr;
};

}  // namespace engine
