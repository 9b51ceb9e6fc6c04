/*
 * Turns the timed actions of an input script into events on the input feed, one batch per frame.
 * BeforeFrame sends the releases queued by the previous call, then moves a cursor over the due
 * actions and hands each to Play. For a tap, Play sends only the press and queues the position, so
 * the release goes out with the next call. Play gives a reason only for a tap by name that cannot
 * be placed, and that ends the batch.
 */
#include "app/InputScriptPlayer.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/InputFeed.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

constexpr std::string_view kSource = "script";

}  // namespace

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptAction> actions,
                                     ScreenPositionResolver screenPosition)
    : m_Actions(std::move(actions)), m_ScreenPosition(std::move(screenPosition)) {}

std::optional<std::string> InputScriptPlayer::BeforeFrame(engine::Microseconds frameStartUs,
                                                          const engine::LoadedScenes& scenes,
                                                          InputFeed& feed) {
  // m_Releasing is empty here, so the swap leaves an empty queue for this frame's taps; without it
  // their releases would mix with the ones being sent.
  m_Releasing.swap(m_PendingReleases);
  for (const glm::vec2& position : m_Releasing)
    feed.Up(position, kSource);
  m_Releasing.clear();

  // The loop stops at the first action that is not due, so an entry listed after a later one waits
  // for it. With times 0, 10000 and 20000 and a frame start of 16667, the first two play and the
  // third stays.
  while (m_Next < m_Actions.size() && m_Actions[m_Next].atUs <= frameStartUs) {
    const ScriptAction& action = m_Actions[m_Next++];
    if (auto error = Play(action, scenes, feed)) return error;
  }
  return std::nullopt;
}

std::optional<std::string> InputScriptPlayer::Play(const ScriptAction& action,
                                                   const engine::LoadedScenes& scenes,
                                                   InputFeed& feed) {
  using Kind = ScriptAction::Kind;
  switch (action.kind) {
    case Kind::Down:
      feed.Down(*action.position, kSource);
      break;
    case Kind::Move:
      feed.Move(*action.position, kSource);
      break;
    case Kind::Up:
      feed.Up(action.position.value_or(feed.PointerPosition()), kSource);
      break;
    case Kind::Key:
      feed.Key(action.text, kSource);
      break;
    case Kind::Tap:
      feed.Down(*action.position, kSource);
      m_PendingReleases.push_back(*action.position);
      break;
    case Kind::TapObject: {
      // The name is quoted as JSON: it comes from the script and may hold control characters.
      const std::string quoted =
          nlohmann::json(action.text)
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      const std::string prefix =
          "input script entry " + std::to_string(action.entry) + ": tap on " + quoted + ": ";
      const engine::SceneObject* object = scenes.FindObject(action.text);
      if (!object) return prefix + "no active object has that name";
      const std::optional<glm::vec2> position =
          m_ScreenPosition ? m_ScreenPosition(*object) : std::nullopt;
      // An empty resolver ends up here too, because calling an empty std::function would throw.
      if (!position) return prefix + "the object has no screen position";
      feed.Down(*position, kSource);
      m_PendingReleases.push_back(*position);
      break;
    }
  }
  return std::nullopt;
}

}  // namespace app
