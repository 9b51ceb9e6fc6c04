// Which ad network the game's ads manager talks to, chosen once per run (`--ads`). Process-wide,
// like the development flag: set it for a run with AdNetworkScope, which puts back what it was.
#pragma once

#include <optional>
#include <string_view>

enum class AdNetwork {
  Fill,    // the stand-in shows its video and rewards one watched to its end
  NoFill,  // the stand-in has no video: ShowRV returns false
  Fail,    // the stand-in shows its video, then fails: no reward
  Demo,    // the template's demo manager: half a second, then no reward
};

// "fill", "no-fill", "fail", "demo"; none for anything else.
std::optional<AdNetwork> ParseAdNetwork(std::string_view text);

class AdNetworkScope {
 public:
  explicit AdNetworkScope(AdNetwork network) : m_Previous(s_Current) { s_Current = network; }
  ~AdNetworkScope() { s_Current = m_Previous; }
  AdNetworkScope(const AdNetworkScope&) = delete;
  AdNetworkScope& operator=(const AdNetworkScope&) = delete;

  static AdNetwork Current() { return s_Current; }

 private:
  static inline AdNetwork s_Current = AdNetwork::Fill;
  AdNetwork m_Previous;
};
