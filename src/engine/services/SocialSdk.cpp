/*
 * Records start-up in one flag, so only the first call logs.
 */
#include "engine/services/SocialSdk.h"

#include "engine/log/Log.h"

namespace engine {

void SocialSdk::Initialise() {
  if (m_Initialised) return;
  m_Initialised = true;
  Log::Info("social SDK initialised");
}

}  // namespace engine
