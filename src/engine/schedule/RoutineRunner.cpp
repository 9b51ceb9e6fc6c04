// Starting, resuming and ending timed routines, safe against routines that stop themselves, start
// others, or have their owner destroyed while they run.
#include "engine/schedule/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

template <class List>
auto* FindIn(List& list, RoutineId id) {
  auto it = std::lower_bound(list.begin(), list.end(), id,
                             [](const auto& entry, RoutineId wanted) { return entry.id < wanted; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

RoutineRunner::Busy::~Busy() {
  if (--m_Runner.m_Depth == 0) m_Runner.Compact();
}

RoutineRunner::~RoutineRunner() {
  ++m_Depth;  // nothing is erased under the loop below
  // Locals' destructors may call back in (even start routines): take the lists out first.
  while (!m_Routines.empty() || !m_Started.empty()) {
    std::vector<Entry> dying = std::move(m_Routines);
    m_Routines.clear();
    for (Entry& e : m_Started)
      dying.push_back(std::move(e));
    m_Started.clear();
    dying.clear();
  }
}

RoutineId RoutineRunner::Start(const Component& owner, Routine routine) {
  if (!routine) {
    Log::Error("RoutineRunner::Start was given an empty routine");
    return 0;
  }
  Busy busy(*this);
  Entry entry;
  entry.id = ++m_LastId;
  entry.owner = owner.GetHandle();
  entry.routine = std::move(routine);
  entry.startFrame = m_Clock ? m_Clock->FrameCount() : -1;
  const RoutineId id = entry.id;
  // During a Tick m_Routines is being walked by index: new routines wait in a list of their own.
  (m_Ticking ? m_Started : m_Routines).push_back(std::move(entry));
  Resume(id);
  return id;
}

void RoutineRunner::Stop(RoutineId id) {
  Busy busy(*this);
  if (Entry* entry = Find(id); entry && entry->routine) StopIf(*entry);
}

void RoutineRunner::StopAll(const Component& owner) {
  Busy busy(*this);
  const Handle handle = owner.GetHandle();
  for (std::vector<Entry>* list : {&m_Routines, &m_Started}) {
    // By index, re-read each time: ending a frame may start routines and grow the list.
    for (std::size_t i = 0; i < list->size(); ++i) {
      Entry& entry = (*list)[i];
      if (entry.routine && entry.owner == handle) StopIf(entry);
    }
  }
}

void RoutineRunner::Drop(const Component& owner) {
  StopAll(owner);
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  const Entry* entry = Find(id);
  return entry && entry->routine && !entry->stopRequested;
}

std::size_t RoutineRunner::Count() const {
  std::size_t count = 0;
  for (const std::vector<Entry>* list : {&m_Routines, &m_Started}) {
    for (const Entry& e : *list)
      count += e.routine && !e.stopRequested ? 1 : 0;
  }
  return count;
}

void RoutineRunner::Tick(const Clock& clock) {
  if (m_Ticking) {
    Log::Error("RoutineRunner::Tick was called from inside a routine");
    return;
  }
  Busy busy(*this);
  m_Clock = &clock;
  m_Ticking = true;
  const std::int64_t frame = clock.FrameCount();
  // m_Routines neither grows nor shrinks until the loop is over, so `entry` stays valid.
  for (std::size_t i = 0; i < m_Routines.size(); ++i) {
    Entry& entry = m_Routines[i];
    if (!entry.routine || entry.busy || entry.startFrame == frame) continue;
    if (!Identity::Resolve(entry.owner)) {
      End(entry);
      continue;
    }
    if (WaitOver(entry, clock)) Resume(entry.id);
  }
  m_Ticking = false;
  for (Entry& e : m_Started)
    m_Routines.push_back(std::move(e));
  m_Started.clear();
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) {
  if (Entry* e = FindIn(m_Routines, id)) return e;
  return FindIn(m_Started, id);
}

const RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) const {
  if (const Entry* e = FindIn(m_Routines, id)) return e;
  return FindIn(m_Started, id);
}

void RoutineRunner::Resume(RoutineId id) {
  Entry* entry = Find(id);
  const Routine::FrameHandle frame = entry->routine.m_Frame;
  Routine::promise_type& promise = frame.promise();
  // An awaiter that is not ours suspends without saying what for: it waits one frame.
  promise.WaitFrames(1);
  entry->busy = true;
  frame.resume();
  // Entries are never erased while a call is on the stack, but the lists may have grown.
  entry = Find(id);
  entry->busy = false;
  if (promise.m_Error) {
    LogError(*entry, Describe(promise.m_Error));
    End(*entry);
  } else if (frame.done() || entry->stopRequested || !Identity::Resolve(entry->owner)) {
    End(*entry);
  }
}

void RoutineRunner::End(Entry& entry) {
  Routine dying = std::move(entry.routine);
  entry.stopRequested = false;
  // `dying` destroys the frame here, once the entry already reads as ended.
}

void RoutineRunner::StopIf(Entry& entry) {
  if (entry.busy) {
    entry.stopRequested = true;
  } else {
    End(entry);
  }
}

bool RoutineRunner::WaitOver(Entry& entry, const Clock& clock) {
  Routine::promise_type& promise = entry.routine.m_Frame.promise();
  switch (promise.m_Kind) {
    case Routine::promise_type::Kind::Time:
      promise.m_WaitUs -=
          promise.m_Clock == RoutineClock::Scaled ? clock.DeltaUs() : clock.UnscaledDeltaUs();
      return promise.m_WaitUs <= 0;
    case Routine::promise_type::Kind::Frames:
      return --promise.m_FramesLeft <= 0;
    case Routine::promise_type::Kind::Condition:
      break;
  }
  // The condition lives in the frame, and may stop this routine or destroy its owner: the frame
  // must survive the call.
  const RoutineId id = entry.id;
  entry.busy = true;
  bool over = false;
  std::exception_ptr error;
  try {
    over = promise.m_Check(promise.m_ConditionObject);
  } catch (...) {
    error = std::current_exception();
  }
  Entry& after = *Find(id);
  after.busy = false;
  if (error) {
    LogError(after, Describe(error));
    End(after);
    return false;
  }
  if (after.stopRequested || !Identity::Resolve(after.owner)) {
    End(after);
    return false;
  }
  return over;
}

void RoutineRunner::LogError(const Entry& entry, std::string_view what) const {
  std::string owner = "a destroyed component";
  if (const auto* c = dynamic_cast<const Component*>(Identity::Resolve(entry.owner))) {
    owner = c->Name();
  }
  Log::Error("Timed routine " + std::to_string(entry.id) + " of " + owner +
             " ended by an exception: " + std::string(what));
}

void RoutineRunner::Compact() {
  // Ended entries hold no frame, so erasing them runs no game code.
  std::erase_if(m_Routines, [](const Entry& e) { return !e.routine && !e.busy; });
}

}  // namespace engine
