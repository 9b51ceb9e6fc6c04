// Plays an input script into the input feed: before each frame, every action whose time has come
// (its `t` is at or before the frame's start, in unscaled time) is pushed for that frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/InputScript.h"
#include "app/ObjectScreenPosition.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"

namespace app {

class InputFeed;

class InputScriptPlayer {
 public:
  InputScriptPlayer(std::vector<ScriptAction> actions, ScreenPositionResolver screenPosition);

  // Pushes what is due before a frame that starts `frameStartUs` after the run began: first the
  // releases of the taps pushed before the previous frame, then the due actions in script order.
  // A reason naming the entry when a tap names an object that is not there or not on screen;
  // the run cannot go on as scripted then.
  std::optional<std::string> BeforeFrame(engine::Microseconds frameStartUs,
                                         const engine::LoadedScenes& scenes, InputFeed& feed);

  bool Finished() const { return m_Next == m_Actions.size() && m_PendingReleases.empty(); }

 private:
  std::optional<std::string> Play(const ScriptAction& action, const engine::LoadedScenes& scenes,
                                  InputFeed& feed);

  std::vector<ScriptAction> m_Actions;
  ScreenPositionResolver m_ScreenPosition;
  std::size_t m_Next = 0;
  // A tap is a press in one frame and its release in the next.
  std::vector<glm::vec2> m_PendingReleases;
  std::vector<glm::vec2> m_Releasing;  // swapped with m_PendingReleases each frame
};

}  // namespace app
