// The remote configuration: a small table of string values that the analytics service delivers.
// It lives in the entry scene and survives every later scene load; each run starts from built-in
// defaults, takes over the values saved in an earlier run, then the service's once it is ready.
//
//   state          each frame
//   not fetched    service not ready: nothing; ready: copy every key (even empty ones), save the
//                  non-empty ones, raise OnRemoteFetched (again next frame while all are empty)
//   fetched        nothing: OnRemoteFetched is never raised again in this run
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"

class Remote : public MonoSingleton<Remote> {
 public:
  std::vector<std::string> _keysToFetch = {"banned_lvl1", "banned_lvl2"};
  bool _initializeAnalytics = true;
  // Raised when the remote values have been taken over; subscribers must accept several calls.
  engine::Event<> OnRemoteFetched;

  const std::map<std::string, std::string, std::less<>>& RemoteValues() const { return _remotes; }
  bool HaveKey(std::string_view key) const { return _remotes.find(key) != _remotes.end(); }
  // The value under `key`, empty when the table has none.
  std::string_view Value(std::string_view key) const;
  // True the first time in this run it is asked about `what`: for warnings about the remote
  // values that would otherwise repeat at every level.
  bool FirstTime(const std::string& what) { return _noted.insert(what).second; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool _isFetched = false;
  std::map<std::string, std::string, std::less<>> _remotes;
  std::set<std::string> _noted;
};
