// The list of calls scheduled by name, and the frame step that runs the due ones.
#include "engine/schedule/ScheduledCalls.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

ScheduledCalls::Busy::~Busy() {
  if (--m_Calls.m_Depth == 0) m_Calls.Compact();
}

ScheduledCalls::~ScheduledCalls() {
  ++m_Depth;  // nothing is erased under the loop below
  // Captured state may call back in when destroyed: take the list out first.
  while (!m_Calls.empty()) {
    std::vector<Entry> dying = std::move(m_Calls);
    m_Calls.clear();
    dying.clear();
  }
}

void ScheduledCalls::Schedule(const Component& owner, std::string_view name, double delaySeconds,
                              std::function<void()> call) {
  Add(owner, name, ToMicroseconds(delaySeconds), false, 0, std::move(call));
}

void ScheduledCalls::Repeat(const Component& owner, std::string_view name, double delaySeconds,
                            double intervalSeconds, std::function<void()> call) {
  const Microseconds intervalUs = ToMicroseconds(intervalSeconds);
  Add(owner, name, ToMicroseconds(delaySeconds), true, intervalUs > 0 ? intervalUs : 0,
      std::move(call));
}

void ScheduledCalls::Add(const Component& owner, std::string_view name, Microseconds delayUs,
                         bool repeats, Microseconds intervalUs, std::function<void()> call) {
  if (!call) {
    Log::Error("ScheduledCalls: nothing to call for \"" + std::string(name) + "\"");
    return;
  }
  Busy busy(*this);
  const Microseconds nowUs = m_Clock ? m_Clock->TimeUs() : 0;
  Entry entry;
  entry.owner = owner.GetHandle();
  entry.name = name;
  entry.dueUs = nowUs + std::max<Microseconds>(delayUs, 0);
  entry.intervalUs = intervalUs;
  entry.order = ++m_LastOrder;
  entry.call = std::move(call);
  entry.repeats = repeats;
  m_Calls.push_back(std::move(entry));
}

void ScheduledCalls::Cancel(const Component& owner, std::string_view name) {
  Busy busy(*this);
  const Handle handle = owner.GetHandle();
  // By index, re-read each time: releasing a function may schedule more and grow the list.
  for (std::size_t i = 0; i < m_Calls.size(); ++i) {
    const Entry& e = m_Calls[i];
    if (e.live && e.owner == handle && e.name == name) End(i);
  }
}

void ScheduledCalls::CancelAll(const Component& owner) {
  Busy busy(*this);
  const Handle handle = owner.GetHandle();
  for (std::size_t i = 0; i < m_Calls.size(); ++i) {
    if (m_Calls[i].live && m_Calls[i].owner == handle) End(i);
  }
}

void ScheduledCalls::Drop(const Component& owner) {
  CancelAll(owner);
}

bool ScheduledCalls::IsScheduled(const Component& owner, std::string_view name) const {
  const Handle handle = owner.GetHandle();
  return std::any_of(m_Calls.begin(), m_Calls.end(),
                     [&](const Entry& e) { return e.live && e.owner == handle && e.name == name; });
}

bool ScheduledCalls::IsScheduled(const Component& owner) const {
  const Handle handle = owner.GetHandle();
  return std::any_of(m_Calls.begin(), m_Calls.end(),
                     [&](const Entry& e) { return e.live && e.owner == handle; });
}

void ScheduledCalls::RunDue(const Clock& clock) {
  if (m_Running) {
    Log::Error("ScheduledCalls::RunDue was called from inside a scheduled call");
    return;
  }
  Busy busy(*this);
  m_Clock = &clock;
  m_Running = true;
  const Microseconds nowUs = clock.TimeUs();

  // Only what is due now: whatever the calls schedule lands after these and waits.
  m_Due.clear();
  for (std::size_t i = 0; i < m_Calls.size(); ++i) {
    const Entry& e = m_Calls[i];
    if (e.live && e.dueUs <= nowUs) m_Due.push_back({e.dueUs, e.order, i});
  }
  std::sort(m_Due.begin(), m_Due.end(), [](const Due& a, const Due& b) {
    return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.order < b.order;
  });

  // Indices stay valid: nothing is erased until the outermost call returns.
  for (const Due& due : m_Due) {
    Entry& entry = m_Calls[due.index];
    if (!entry.live) continue;  // cancelled by an earlier call
    if (!Identity::Resolve(entry.owner)) {
      End(due.index);
      continue;
    }
    // Moved out while it runs: what it schedules may reallocate the list under the entry.
    std::function<void()> call = std::move(entry.call);
    if (entry.repeats) {
      entry.dueUs = entry.intervalUs > 0 ? entry.dueUs + entry.intervalUs : nowUs + 1;
    } else {
      entry.live = false;
    }
    bool failed = false;
    try {
      call();
    } catch (const std::exception& e) {
      failed = true;
      Log::Error("Scheduled call \"" + m_Calls[due.index].name + "\" threw: " + e.what());
    } catch (...) {
      failed = true;
      Log::Error("Scheduled call \"" + m_Calls[due.index].name + "\" threw");
    }
    Entry& after = m_Calls[due.index];
    if (after.live && !failed) {
      after.call = std::move(call);
    } else {
      after.live = false;
    }
    // `call` goes here, after the entry reads as ended, so what it captured may call back in.
  }
  m_Running = false;
}

void ScheduledCalls::End(std::size_t index) {
  m_Calls[index].live = false;
  std::function<void()> dying = std::move(m_Calls[index].call);
}

void ScheduledCalls::Compact() {
  // Ended entries hold no function, so erasing them runs no game code.
  std::erase_if(m_Calls, [](const Entry& e) { return !e.live; });
}

}  // namespace engine
