// A log sink for the length of a scope: the app's runs add theirs at start and must not leave
// one behind (tests run many in one process, and a sink outliving its stream would crash).
#pragma once

#include <utility>

#include "engine/log/Log.h"

namespace app {

class ScopedLogSink {
 public:
  explicit ScopedLogSink(engine::Log::Sink sink) : m_Id(engine::Log::AddSink(std::move(sink))) {}
  ~ScopedLogSink() { engine::Log::RemoveSink(m_Id); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  int m_Id;
};

}  // namespace app
