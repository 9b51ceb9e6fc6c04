/*
 * Raises a stored run count by one when created, counting from 0 if none is saved.
 */
#include "content/demo/RunCounter.h"

#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace content {

void RunCounter::OnCreate() {
  engine::PersistentStore& store = engine::Store();
  store.SetInt(kRunsKey, store.GetInt(kRunsKey, 0) + 1);
  engine::Log::Info("Playground ready");
}

}  // namespace content
