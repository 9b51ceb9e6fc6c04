/*
 * Keeps scenes in the order they were added, so an entry's index is its position, and looks them
 * up.
 */
#include "engine/scene/BuildList.h"

#include "engine/scene/Scene.h"

namespace engine {

int BuildList::Add(std::string path, SceneBuilder builder) {
  const int index = Count();
  m_Entries.push_back({index, std::move(path), std::move(builder)});
  return index;
}

// The pointer is good only until the next Add, which may move the entries.
const BuildList::Entry* BuildList::Find(int index) const {
  return index >= 0 && index < Count() ? &m_Entries[index] : nullptr;
}

const BuildList::Entry* BuildList::Find(std::string_view pathOrName) const {
  // Exact paths are tried first, so a shared bare name cannot hide one.
  for (const Entry& e : m_Entries) {
    if (e.path == pathOrName) return &e;
  }
  const Entry* byName = nullptr;
  for (const Entry& e : m_Entries) {
    if (Scene::NameOf(e.path) == pathOrName) {
      if (byName) return nullptr;  // ambiguous: two scenes share the bare name
      byName = &e;
    }
  }
  return byName;
}

}  // namespace engine
