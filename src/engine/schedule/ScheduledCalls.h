// Calls scheduled by name on a component's behalf, on scaled time: once after a delay, or
// repeating. The host runs the due ones once a frame, before the timed routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Clock.h"

namespace engine {

class ScheduledCalls {
 public:
  // "Now", when a call is scheduled, is the clock's TimeUs(). Without a clock it is read from the
  // clock of the last RunDue, and is 0 before the first one.
  ScheduledCalls() = default;
  explicit ScheduledCalls(const Clock& clock) : m_Clock(&clock) {}
  ~ScheduledCalls();
  ScheduledCalls(const ScheduledCalls&) = delete;
  ScheduledCalls& operator=(const ScheduledCalls&) = delete;

  // Runs `call` once, `delaySeconds` of scaled time from now. The same name may be scheduled more
  // than once; each runs. A delay of 0 or less is due at the next RunDue (later this frame when
  // scheduled before the host's call step, otherwise next frame).
  void Schedule(const Component& owner, std::string_view name, double delaySeconds,
                std::function<void()> call);
  // Runs `call` after `delaySeconds`, then every `intervalSeconds`. Run times do not drift (each is
  // the previous due time plus the interval), and a call runs at most once a frame: after a long
  // frame it catches up one run per frame. An interval under a microsecond runs once per frame in
  // which scaled time moves on, so it stops while the time scale is 0.
  void Repeat(const Component& owner, std::string_view name, double delaySeconds,
              double intervalSeconds, std::function<void()> call);

  // Every pending call of the owner with that name; a call in the middle of running (a repeat
  // cancelling itself) finishes this run and is not run again.
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsScheduled(const Component& owner, std::string_view name) const;
  bool IsScheduled(const Component& owner) const;

  // The host's call step: runs every call due by clock.TimeUs(), in due order (ties in the order
  // they were scheduled). Calls scheduled while it runs wait for the next RunDue, and calls
  // cancelled by an earlier call are skipped. A call that throws is logged as an error and, if it
  // repeats, cancelled.
  void RunDue(const Clock& clock);

  // The owner is about to be freed (the host calls this from OnComponentDestroying): forgets its
  // calls, releasing what they captured. Calls of an owner whose handle is dead never run anyway.
  void Drop(const Component& owner);

 private:
  struct Entry {
    Handle owner;
    std::string name;
    Microseconds dueUs = 0;
    Microseconds intervalUs = 0;  // repeats only; 0 means once per frame
    std::uint64_t order = 0;      // scheduling order, for ties
    std::function<void()> call;   // empty while it runs and once it has ended
    bool repeats = false;
    bool live = true;  // false once run (if it does not repeat) or cancelled; erased later
  };

  struct Due {
    Microseconds dueUs;
    std::uint64_t order;
    std::size_t index;
  };

  // Counts the public calls on the stack, so that entries are only erased by the outermost one:
  // calls, and the destructors of what they captured, call back in while the list is walked.
  class Busy {
   public:
    explicit Busy(ScheduledCalls& calls) : m_Calls(calls) { ++m_Calls.m_Depth; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    ScheduledCalls& m_Calls;
  };

  void Add(const Component& owner, std::string_view name, Microseconds delayUs, bool repeats,
           Microseconds intervalUs, std::function<void()> call);
  // Marks the call at `index` ended and releases its function; the entry may move meanwhile.
  void End(std::size_t index);
  void Compact();

  const Clock* m_Clock = nullptr;
  std::vector<Entry> m_Calls;
  std::vector<Due> m_Due;  // kept between frames so RunDue does not allocate
  std::uint64_t m_LastOrder = 0;
  int m_Depth = 0;
  bool m_Running = false;
};

}  // namespace engine
