// The first scene of a run, as --scene names it: a build index when the text is nothing but
// digits ("0"), a scene path or bare name otherwise.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/BuildList.h"

namespace app {

// The scene's build index; none, with a reason that lists the build list, when there is no such
// scene.
std::optional<int> FindStartScene(const engine::BuildList& list, const std::string& scene,
                                  std::string& error);

// "the build list has 0 scenes/Entry.scene, 1 ...", for messages that name a missing scene.
std::string DescribeBuildList(const engine::BuildList& list);

}  // namespace app
