// The game manager's events, sent through the host's analytics services.
#include "core/GameManagerBase.h"
#include "engine/host/Host.h"

namespace game_manager_events {

void SendProgression(Progression status, const std::string& world, const std::string& level) {
  using engine::ProgressionStatus;
  const ProgressionStatus s = status == Progression::Start      ? ProgressionStatus::Start
                              : status == Progression::Complete ? ProgressionStatus::Complete
                                                                : ProgressionStatus::Fail;
  engine::Host::Current().Services().Analytics().Progression(s, world, level);
}

void InitialiseProductAnalytics(const std::string& key) {
  engine::ProductAnalytics& product = engine::Host::Current().Services().ProductAnalytics();
  // Every level scene asks again; the service is initialised once per run.
  if (!product.IsInitialised()) product.Initialise(key);
}

void SendProductEvent(const std::string& name, int levelNumber) {
  engine::Host::Current().Services().ProductAnalytics().Event(name,
                                                              {{"Level_Number", levelNumber}});
}

}  // namespace game_manager_events
