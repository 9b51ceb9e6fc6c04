#include "app/demo/DemoLevelDriver.h"

#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace demo {
namespace {

void Enter(GameState state) {
  // Looked up when the call runs: the manager may have been destroyed since the schedule.
  if (GlobalStateManager* manager = GlobalStateManager::Instance()) {
    manager->ChangeGameState(state);
  } else {
    engine::Log::Warning("DemoLevelDriver: no GlobalStateManager to enter " + ToString(state));
  }
}

}  // namespace

void DemoLevelDriver::OnFirstFrame() {
  engine::Schedule(*this, "StartLevel", kStartSeconds, [] { Enter(GameState::GAME); });
  engine::Schedule(*this, "FinishLevel", kSuccessSeconds, [] { Enter(GameState::SUCCESS); });
}

}  // namespace demo
