// The scenes the game can load: each a builder function under a build index and a path.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Makes a scene's objects and components. Creation callbacks run after it returns.
using SceneBuilder = std::function<void(Scene&)>;

class BuildList {
 public:
  struct Entry {
    int index;
    std::string path;
    SceneBuilder builder;
  };

  // Appends a scene; its build index is its position. Returns that index.
  int Add(std::string path, SceneBuilder builder);

  // By build index; by exact path, else by bare name ("Street1" finds
  // "scenes/levels/Street1.scene") when exactly one scene has it. Null when not found.
  const Entry* Find(int index) const;
  const Entry* Find(std::string_view pathOrName) const;

  int Count() const { return static_cast<int>(m_Entries.size()); }
  const std::vector<Entry>& Entries() const { return m_Entries; }

 private:
  std::vector<Entry> m_Entries;
};

}  // namespace engine
