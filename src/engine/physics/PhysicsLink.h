// A pointer from a component to what the physics facility keeps for it (or to the facility
// itself). It is never copied: a component copied from a template starts unlinked and links on its
// own when it is enabled.
#pragma once

namespace engine {

template <class T>
class PhysicsLink {
 public:
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
  PhysicsLink& operator=(T* target) {
    m_Target = target;
    return *this;
  }

  T* Get() const { return m_Target; }
  T* operator->() const { return m_Target; }
  operator T*() const { return m_Target; }
  void Set(T* target) { m_Target = target; }

 private:
  T* m_Target = nullptr;
};

}  // namespace engine
