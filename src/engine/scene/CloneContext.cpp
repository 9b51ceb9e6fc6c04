/*
 * Collects the references met while a subtree is copied and redirects them once the copy is
 * complete. Active contexts form a stack through g_Active: each constructor saves the outer one
 * and its destructor restores it, so they must end in reverse order. MapCopy and Track fill the
 * lists, then FixAll sorts the pairs and runs each fix, which can look up its target with
 * FindCopy.
 */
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

namespace {

bool Before(Handle a, Handle b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

}  // namespace

void CloneContext::MapCopy(const Identity& original, Identity& copy) {
  m_Copies.push_back({original.GetHandle(), &copy});
  // The new pair may break the handle order that the binary search needs.
  m_Sorted = false;
}

Identity* CloneContext::FindCopy(Handle original) const {
  if (m_Sorted) {
    auto it = std::lower_bound(m_Copies.begin(), m_Copies.end(), original,
                               [](const Copy& c, Handle h) { return Before(c.original, h); });
    return it != m_Copies.end() && it->original == original ? it->copy : nullptr;
  }
  // Newest first, so a later mapping of the same original wins.
  for (auto it = m_Copies.rbegin(); it != m_Copies.rend(); ++it)
    if (it->original == original) return it->copy;
  return nullptr;
}

void CloneContext::Track(void* reference, FixFn fix) {
  m_Tracked.push_back({reference, fix});
}

void CloneContext::Untrack(void* reference) {
  std::erase_if(m_Tracked, [reference](const Tracked& t) { return t.reference == reference; });
}

void CloneContext::FixAll() {
  // Stop collecting first: fixing assigns references, which must not track themselves again.
  RecycledVector<Tracked> tracked;
  tracked.swap(m_Tracked);
  // Each original of the subtree is mapped once. (std::sort: a stable sort would allocate.)
  std::sort(m_Copies.begin(), m_Copies.end(),
            [](const Copy& a, const Copy& b) { return Before(a.original, b.original); });
  m_Sorted = true;
  CloneContext* self = g_Active;
  // Null rather than m_Outer, so that fixes do not register with an enclosing copy either.
  g_Active = nullptr;
  for (const Tracked& t : tracked)
    t.fix(t.reference, *this);
  g_Active = self;
}

}  // namespace engine
