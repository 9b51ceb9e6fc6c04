#include "app/WindowLoop.h"

#include "engine/audio/AudioOutput.h"
#include "engine/host/Host.h"
#include "engine/platform/Window.h"

namespace app {

WindowLoop::WindowLoop(engine::Window& window, engine::Host& host, engine::AudioOutput& audio,
                       BeforePoll beforePoll, AfterStep afterStep)
    : m_Window(&window),
      m_Host(&host),
      m_Audio(&audio),
      m_BeforePoll(std::move(beforePoll)),
      m_AfterStep(std::move(afterStep)) {
  m_Background =
      host.OnBackgroundChanged.Subscribe([this](bool away) { m_Audio->SetPaused(away); });
}

WindowLoop::~WindowLoop() {
  m_Host->OnBackgroundChanged.Unsubscribe(m_Background);
}

WindowLoop::Turn WindowLoop::RunTurn(engine::Microseconds dt) {
  if (m_Host->HasQuit()) return Turn::Quit;
  if (m_Host->InBackground()) {
    m_Window->PollEvents(m_Host->Input(), *m_Host);
    return m_Host->HasQuit() ? Turn::Quit : Turn::Away;
  }
  // Pushed before the poll, so that they reach the frame they were made for, as headless.
  if (m_BeforePoll) {
    if (std::optional<std::string> error = m_BeforePoll()) {
      m_Error = std::move(*error);
      return Turn::Failed;
    }
  }
  m_Window->PollEvents(m_Host->Input(), *m_Host);
  if (m_Host->HasQuit()) return Turn::Quit;
  if (m_Host->InBackground()) return Turn::Away;
  // Away from the window (focus lost) the game pauses itself, so frames go on: the pause panel
  // is drawn and waits for RESUME.
  m_Host->StepFrame(dt);  // draws the frame (the host's frame drawer)
  m_Audio->Pump();
  if (m_AfterStep) m_AfterStep();
  m_Window->Present();
  return Turn::Stepped;
}

}  // namespace app
