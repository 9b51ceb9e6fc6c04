/*
 * Adds one to the stored count on creation, a missing key reading as 0.
 */
#include "app/demo/RunCounter.h"

#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace demo {

void RunCounter::OnCreate() {
  engine::PersistentStore& store = engine::Store();
  store.SetInt(kRunsKey, store.GetInt(kRunsKey, 0) + 1);
  engine::Log::Info("Playground ready");
}

}  // namespace demo
