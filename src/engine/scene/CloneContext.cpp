#include "engine/scene/CloneContext.h"

#include <algorithm>

namespace engine {
namespace {

CloneContext* g_Active = nullptr;

}  // namespace

CloneContext::CloneContext() : m_Outer(g_Active) {
  g_Active = this;
}

CloneContext::~CloneContext() {
  g_Active = m_Outer;
}

CloneContext* CloneContext::Active() {
  return g_Active;
}

void CloneContext::MapCopy(const Identity& original, Identity& copy) {
  m_Copies[original.GetHandle()] = &copy;
}

Identity* CloneContext::FindCopy(Handle original) const {
  auto it = m_Copies.find(original);
  return it == m_Copies.end() ? nullptr : it->second;
}

void CloneContext::Track(void* reference, FixFn fix) {
  m_Tracked.push_back({reference, fix});
}

void CloneContext::Untrack(void* reference) {
  std::erase_if(m_Tracked, [reference](const Tracked& t) { return t.reference == reference; });
}

void CloneContext::FixAll() {
  // Stop collecting first: fixing assigns references, which must not track themselves again.
  std::vector<Tracked> tracked;
  tracked.swap(m_Tracked);
  CloneContext* self = g_Active;
  g_Active = nullptr;
  for (const Tracked& t : tracked)
    t.fix(t.reference, *this);
  g_Active = self;
}

}  // namespace engine
