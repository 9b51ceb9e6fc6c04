// One turn of `firstaid play`'s loop, apart from its pacing, and the sound kept to the app's life:
//
//   the app is          a turn does                                                 Turn
//   in the foreground   the pushes made before the poll (the script's and the       Stepped
//                       autoplayer's), the poll, then the frame: stepped (drawn at
//                       its step 10), the sound and the vibration pumped, shown
//                       the poll sends it away: not even this frame                 Away
//   in the background   only the poll, listening for the way back; nothing is       Away
//                       stepped, drawn, shown or heard, and the pushes wait (the
//                       game's time stands still, so it goes on where it was)
//   quit                the poll ended it (window closed, terminating)              Quit
//
// A push that fails (a bad input script) ends the turn as Failed, with Error() saying why.
// The sound is paused while the host is in the background, from the moment it goes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/time/Clock.h"

namespace engine {
class AudioOutput;
class Host;
class Window;
}  // namespace engine

namespace app {

class WindowLoop {
 public:
  // Made before each foreground poll; an error ends the run.
  using BeforePoll = std::function<std::optional<std::string>()>;
  using AfterStep = std::function<void()>;

  // Each must outlive the loop.
  WindowLoop(engine::Window& window, engine::Host& host, engine::AudioOutput& audio,
             BeforePoll beforePoll = {}, AfterStep afterStep = {});
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  enum class Turn { Stepped, Away, Quit, Failed };
  // `dt`: the real time since the last turn (the window's pacing).
  Turn RunTurn(engine::Microseconds dt);
  const std::string& Error() const { return m_Error; }

 private:
  engine::Window* m_Window;
  engine::Host* m_Host;
  engine::AudioOutput* m_Audio;
  BeforePoll m_BeforePoll;
  AfterStep m_AfterStep;
  engine::SubscriptionId m_Background;
  std::string m_Error;
};

}  // namespace app
