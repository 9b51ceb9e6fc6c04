// A scene named by its path in the build list ("scenes/levels/Street1.scene").
#pragma once

#include <string>

struct SceneReference {
  std::string scenePath;

  const std::string& ScenePath() const { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  operator const std::string&() const { return scenePath; }
};
