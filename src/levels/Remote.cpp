/*
 * Fills the table of remote values in layers, each overwriting the one before: defaults and saved
 * values at creation, then the service's values, polled each frame until at least one is not
 * empty.
 */
#include "levels/Remote.h"

#include "engine/host/Host.h"
#include "engine/log/Log.h"

// The view points into the table, so it must not be kept past a change to that entry.
std::string_view Remote::Value(std::string_view key) const {
  auto it = _remotes.find(key);
  return it == _remotes.end() ? std::string_view{} : std::string_view(it->second);
}

void Remote::OnCreate() {
  // A second copy, from a later visit of the entry scene, goes at the end of this frame; its
  // creation steps still run once.
  Remote* first = Instance();
  if (first && first != this) {
    engine::Destroy(Object());
  } else {
    engine::Host::Current().Scenes().KeepAcrossLoads(Object());
  }
  engine::Analytics& analytics = engine::Host::Current().Services().Analytics();
  if (_initializeAnalytics) analytics.Initialise();
  _remotes = {{"banned_lvl1", "None"}, {"banned_lvl2", "None"}};
  engine::PersistentStore& store = engine::Store();
  // The flag is set once any value has arrived, so a key that was never saved reads back empty
  // here.
  if (store.GetInt("fetched_once", 0) == 1) {
    engine::Log::Info("Loading fetched from playerpref");
    for (const std::string& key : _keysToFetch) {
      std::string value = store.GetString(key, "");
      engine::Log::Info("Loading remote from player prefs : " + key + " : " + value);
      _remotes[key] = std::move(value);
    }
  }
}

void Remote::OnFrame() {
  const engine::Analytics& analytics = engine::Host::Current().Services().Analytics();
  if (_isFetched || !analytics.IsRemoteConfigReady()) return;
  engine::Log::Info("Feteched remote from analytics");
  engine::PersistentStore& store = engine::Store();
  for (const std::string& key : _keysToFetch) {
    std::string value = analytics.GetRemoteValue(key, "");
    _remotes[key] = value;
    if (value.empty()) continue;
    // One non-empty value ends the polling, but the loop goes on: with "3" and "" both reach the
    // table and only "3" is saved.
    _isFetched = true;
    store.SetInt("fetched_once", 1);
    store.SetString(key, value);
    engine::Log::Info("Remote value fetched [" + key + "]=>[" + value + "]");
  }
  // Raised after the loop, so subscribers find every fetched key already updated.
  OnRemoteFetched.Notify();
}
