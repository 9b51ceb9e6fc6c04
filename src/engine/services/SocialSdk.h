// The social SDK (friends, sharing) stand-in: the game initialises it at start-up and that is all
// it asks of it so far.
#pragma once

namespace engine {

class SocialSdk {
 public:
  // Once; later calls do nothing.
  void Initialise();
  bool IsInitialised() const { return m_Initialised; }

 private:
  bool m_Initialised = false;
};

}  // namespace engine
