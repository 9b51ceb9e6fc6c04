// Runs the timed routines of every component (see Routine.h for how to write one): starts them,
// resumes each once its wait is over at the host's routine step, and ends them with their owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/time/Clock.h"

namespace engine {

// Names one started routine; 0 is never used. Ids are not reused.
using RoutineId = std::uint64_t;

class RoutineRunner {
 public:
  // The clock tells Start which frame it is in, so that a routine started at any step of a frame
  // first counts down at the next frame's Tick. Without it the clock is learnt at the first Tick,
  // and routines started before then count down from the first Tick on.
  RoutineRunner() = default;
  explicit RoutineRunner(const Clock& clock) : m_Clock(&clock) {}
  // Destroys every frame that is left (their locals' destructors run).
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait, then keeps it until it finishes, is stopped,
  // or its owner goes. An exception that leaves the routine is logged as an error and ends it.
  // Returns 0 (and logs) for an empty routine.
  RoutineId Start(const Component& owner, Routine routine);

  // Ends a routine: its frame is destroyed now, or, when the routine is the one running (it
  // stops itself), as soon as it next waits; the code up to that wait still runs, so return or
  // wait right after. Unknown and ended ids are ignored.
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  // Routines that are running (stopped ones no longer count).
  std::size_t Count() const;

  // The host's routine step, once a frame after the scheduled calls: counts every wait down by
  // this frame's delta (scaled or unscaled, in microseconds) or by one frame, and resumes the
  // routines whose wait is over. Routines started during this frame wait for the next Tick.
  void Tick(const Clock& clock);

  // The owner is about to be freed (the host calls this from OnComponentDestroying): destroys its
  // routines' frames now. A routine is also never resumed once its owner's handle is dead.
  void Drop(const Component& owner);

 private:
  struct Entry {
    RoutineId id = 0;
    Handle owner;
    Routine routine;  // empty once the routine has ended; erased at the next safe point
    std::int64_t startFrame = -1;  // the clock's frame it was started in, -1 if unknown
    bool busy = false;             // its code (or its condition) is running: not destroyable
    bool stopRequested = false;
  };

  // Counts the public calls on the stack, so that entries are only erased by the outermost one:
  // routine code and locals' destructors call back in while the lists are being walked.
  class Busy {
   public:
    explicit Busy(RoutineRunner& runner) : m_Runner(runner) { ++m_Runner.m_Depth; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    RoutineRunner& m_Runner;
  };

  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  // Resumes a routine whose wait is over, then ends it if it finished, failed or was stopped.
  void Resume(RoutineId id);
  // Destroys the frame; `entry` may be gone once this returns.
  void End(Entry& entry);
  void StopIf(Entry& entry);
  // True once the wait of a suspended routine is over; counts it down by this frame.
  bool WaitOver(Entry& entry, const Clock& clock);
  void LogError(const Entry& entry, std::string_view what) const;
  void Compact();

  const Clock* m_Clock = nullptr;
  // In id order (ids grow, and routines started during a Tick are appended after it).
  std::vector<Entry> m_Routines;
  // Started during the Tick that is running; moved to m_Routines when it ends.
  std::vector<Entry> m_Started;
  RoutineId m_LastId = 0;
  int m_Depth = 0;
  bool m_Ticking = false;
};

}  // namespace engine
