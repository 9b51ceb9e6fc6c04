// The tween runner: every tween and sequence of one host, kept in a pool of reusable slots and
// advanced once a frame at the host's tween step. Screens fade, pop, count and fly coins with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Identity.h"
#include "engine/time/Clock.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// One tween, from the game's side:
//
//   state      at each Update                                        leaves for
//   waiting    counts its delay down; touches nothing                playing, once the delay is
//                                                                    over (same Update)
//   playing    on entry reads the start value ("from where it is     complete, at the end of its
//              now"), then sets start + (end - start) x ease(t)      last loop
//   complete   the end value is set, the slot is freed, then         -
//              OnComplete runs once
//   killed     (Kill, or its target is gone) nothing more is set     -
//              or called; the slot is freed
//
// Time is counted in whole microseconds of the clock's scaled delta (or unscaled, for tweens set
// so), so a tween of 0.5 s at 60 frames a second ends on the frame its 0.5 s are up, with no
// drift over long loops. A tween made during a frame starts at that frame's tween step (its
// start value is read there) but counts time from the next frame on, as timed routines do; one
// made inside Update, by a callback, is first updated at the next Update.
// Callbacks, getters and setters may make, kill or complete any tween, themselves included.
//
// Every tween has a target (a component, or the scene object of a transform): once the target's
// handle no longer resolves the tween stops silently at the next Update, and the host drops them
// at once through Drop when the target is destroyed. Getters and setters are called only while
// the target lives, so they may capture it.
class Tweens {
 public:
  // The clock tells which frame a tween was made in (see above). Without it the clock is learnt
  // at the first Update, and tweens made before then count that Update's delta.
  Tweens() { m_SpareSteps.reserve(kKeptSpareLists); }
  explicit Tweens(const Clock& clock) : Tweens() { m_Clock = &clock; }
  // Frees every tween without calling back.
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // --- transforms: the target is the transform's scene object ---
  Tween MoveTo(Transform& transform, const glm::vec3& worldPosition, float seconds);
  Tween LocalMoveTo(Transform& transform, const glm::vec3& localPosition, float seconds);
  // The target angles (degrees, the engine's Euler convention) become one quaternion, and the
  // rotation slerps from the start to it: always the short way round, so a target more than
  // 180 degrees away turns the other way and 360 is no turn at all. For a full spin, loop a
  // smaller turn with LoopType::Incremental.
  Tween LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float seconds);
  Tween LocalRotateTo(Transform& transform, const glm::quat& rotation, float seconds);
  Tween LocalScaleTo(Transform& transform, float scale, float seconds);
  Tween LocalScaleTo(Transform& transform, const glm::vec3& scale, float seconds);

  // --- any value, through a getter and a setter, on behalf of `target` ---
  // Either function empty: an error in the log and a null handle.
  Tween FloatTo(const Identity& target, std::function<float()> get, std::function<void(float)> set,
                float to, float seconds);
  Tween Vec2To(const Identity& target, std::function<glm::vec2()> get,
               std::function<void(glm::vec2)> set, const glm::vec2& to, float seconds);
  Tween Vec3To(const Identity& target, std::function<glm::vec3()> get,
               std::function<void(glm::vec3)> set, const glm::vec3& to, float seconds);
  Tween ColorTo(const Identity& target, std::function<Color()> get, std::function<void(Color)> set,
                const Color& to, float seconds);
  // A number from `from` to `to`, with no getter: counters ("1,250 coins" rolling up).
  Tween Value(const Identity& target, float from, float to, float seconds,
              std::function<void(float)> set);

  // A sequence, optionally on behalf of an owner: it stops silently once the owner is gone (so
  // its callbacks may capture it), and Kill/Complete by target reach it.
  Sequence NewSequence();
  Sequence NewSequence(const Identity& owner);

  // Every tween and sequence of that target (tweens inside sequences too) that was playing when
  // the call began; returns how many were ended. Ending a sequence ends the tweens in it, which
  // are not counted again.
  int Kill(const Identity& target, bool complete = false);
  int Complete(const Identity& target);
  int KillById(std::string_view id, bool complete = false);
  int KillById(int id, bool complete = false);
  int CompleteById(std::string_view id);
  int CompleteById(int id);
  // Everything, without calling back (scene teardown in tests and tools).
  void KillAll();

  // The target is about to be freed (the host calls this from OnComponentDestroying, for the
  // component and, when its object is going too, for the object): its tweens and the sequences
  // it owns are freed now, without calling back, releasing what their functions captured.
  void Drop(const Identity& target);

  // The host's tween step (7), once a frame after the timed routines: advances every playing
  // tween and sequence by this frame's scaled or unscaled delta, in the order they were made.
  void Update(const Clock& clock);

  // Tweens and sequences playing, the tweens inside sequences included.
  std::size_t PlayingCount() const { return m_LiveCount; }
  // Slots made so far: the most that were ever playing at once. It never shrinks.
  std::size_t PoolSize() const { return m_Slots.size(); }

 private:
  friend class Tween;
  friend class Sequence;

  enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    LocalRotation,
    LocalScale,
    Float,
    Vec2,
    Vec3,
    Color,
    Number,
    Sequence
  };

  template <class T>
  struct Access {
    std::function<T()> get;  // empty for a Number
    std::function<void(T)> set;
  };
  using Accessors = std::variant<std::monostate, Access<float>, Access<glm::vec2>,
                                 Access<glm::vec3>, Access<Color>>;

  struct Step {
    enum class Kind : std::uint8_t { Tween, Callback, Interval };
    Kind kind = Kind::Tween;
    bool atFixedTime = false;   // Insert / InsertCallback
    Microseconds startUs = 0;   // the insert time, then the laid-out start on the timeline
    Microseconds lengthUs = 0;  // a tween's whole length, an interval's length
    std::uint32_t index = 0;    // the tween's slot
    std::uint32_t generation = 0;
    std::function<void()> callback;
  };

  // A tween or a sequence. Slots are never freed, only reused, so a Slot& stays valid across
  // game code (which may grow the pool); whether it still holds the same tween is told by its
  // generation, which goes up each time it is freed.
  struct Slot {
    std::uint32_t generation = 1;
    // Bit i: whether the tween of generation (generation - 1 - i) completed (else it was killed).
    std::uint64_t outcomes = 0;
    std::uint64_t serial = 0;  // order of making, so calls only reach tweens older than them
    bool live = false;
    Kind kind = Kind::Float;
    Handle target;                   // null for a sequence without an owner
    Transform* transform = nullptr;  // transform kinds; valid while `target` resolves
    std::int64_t madeInFrame = -1;
    Microseconds delayUs = 0;
    Microseconds durationUs = 0;  // one loop (a sequence: its laid-out length)
    Microseconds elapsedUs = 0;   // delay included; a sequence's counts only its delay
    int loops = 1;                // -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;     // start value read
    bool inSequence = false;  // driven by a sequence, not by Update
    Easing easing;
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
    Accessors access;
    std::function<void()> onComplete;
    std::string id;
    int intId = 0;
    bool hasIntId = false;
    // Sequences: steps in the order they were added, sorted by start once laid out.
    std::vector<Step> steps;
    bool laidOut = false;
    std::int64_t passesDone = 0;  // passes of the playhead over the timeline (loops, for Yoyo
                                  // each way counts)
    Microseconds passUs = -1;     // where the playhead is in this pass; -1 before its start
  };

  struct ActiveEntry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  // --- making ---
  // Seconds from game code to whole microseconds: negative or NaN is 0 (with a warning naming
  // `what`), and absurdly long is held to a billion seconds so that sums cannot overflow.
  static Microseconds SecondsToUs(float seconds, std::string_view what);
  std::uint32_t Allocate();
  Slot* Make(Kind kind, Handle target, float seconds, std::uint32_t& index);
  Tween MakeTransformTween(Kind kind, Transform& transform, float seconds, const glm::vec4& to,
                           const glm::quat& toRotation);
  template <class T>
  Tween MakeAccessTween(Kind kind, const Identity& target, std::function<T()> get,
                        std::function<void(T)> set, const glm::vec4& to, float seconds,
                        const char* what);

  // --- handles ---
  Slot* Find(std::uint32_t index, std::uint32_t generation, bool sequence);
  const Slot* Find(std::uint32_t index, std::uint32_t generation, bool sequence) const;
  bool Completed(std::uint32_t index, std::uint32_t generation) const;
  float ElapsedSeconds(std::uint32_t index, std::uint32_t generation, bool sequence) const;
  void AddStep(std::uint32_t index, std::uint32_t generation, Step step, Tween tween);

  // --- playing ---
  // Applies a tween at `localUs` of its own time (delay included). False if it ended meanwhile
  // (game code killed it, its target is gone, or a getter or setter threw); `atEnd` tells
  // whether it reached the end of its last loop.
  bool ApplyAt(std::uint32_t index, std::uint32_t generation, Microseconds localUs,
               bool showStartInDelay, bool& atEnd);
  // Reads the start value; false if it ended meanwhile.
  bool Capture(std::uint32_t index, std::uint32_t generation);
  // Sets the value of loop `loop` at `fraction` of it; false if it ended meanwhile.
  bool SetValue(std::uint32_t index, std::uint32_t generation, std::int64_t loop, float fraction);
  void AdvanceTween(std::uint32_t index, std::uint32_t generation, Microseconds deltaUs);
  void AdvanceSequence(std::uint32_t index, std::uint32_t generation, Microseconds deltaUs);
  void LayOut(Slot& sequence);
  // Moves the playhead of the current pass from `fromUs` (exclusive) to `toUs`; false once the
  // sequence has ended meanwhile. `notify`: run callbacks and the tweens' OnComplete.
  bool PlayPass(std::uint32_t index, std::uint32_t generation, Microseconds fromUs,
                Microseconds toUs, bool forward, bool notify);
  bool Rewind(std::uint32_t index, std::uint32_t generation);
  bool PassIsForward(const Slot& sequence) const;

  // --- ending ---
  void KillSlot(std::uint32_t index, std::uint32_t generation);
  void CompleteSlot(std::uint32_t index, std::uint32_t generation);
  void CompleteTween(std::uint32_t index, std::uint32_t generation);
  void CompleteSequence(std::uint32_t index, std::uint32_t generation);
  // Frees the slot, then runs its OnComplete when `completed`.
  void Finish(std::uint32_t index, bool completed);
  void Free(std::uint32_t index, bool completed);
  template <class Match>
  int EndMatching(const Match& match, bool complete);

  // Runs game code; an exception is logged (naming `what`) and reported as false.
  template <class Call>
  static bool Guarded(std::string_view what, Call&& call);
  // Calls a getter or setter moved out of the slot, so that game code killing the tween (and
  // so releasing its functions) never frees the function that is running. False if the tween
  // ended meanwhile.
  template <class T>
  bool CallSetter(std::uint32_t index, std::uint32_t generation, const T& value);
  template <class T>
  bool CallGetter(std::uint32_t index, std::uint32_t generation, T& value);
  Slot* FindAny(std::uint32_t index, std::uint32_t generation);
  void PushFree(std::uint32_t index);
  void CompactActive();
  bool TargetAlive(const Slot& slot) const;
  static int EffectiveLoops(const Slot& tween) {
    return tween.loops < 0 && tween.inSequence ? 1 : tween.loops;
  }

  const Clock* m_Clock = nullptr;
  std::vector<std::unique_ptr<Slot>> m_Slots;
  // Free slots, a ring in the order they were freed: the longest free is reused first.
  std::vector<std::uint32_t> m_Free;
  std::size_t m_FreeHead = 0;
  std::size_t m_FreeCount = 0;
  // Playing tweens and sequences in the order they were made; stale entries are dropped after
  // each Update.
  std::vector<ActiveEntry> m_Active;
  // Emptied step lists of ended sequences, kept with their capacity: a new sequence takes one,
  // so that sequences made every frame stop allocating once there have been enough of them.
  // Room for as many as a game keeps, so that keeping one is not itself an allocation.
  static constexpr std::size_t kKeptSpareLists = 32;
  std::vector<std::vector<Step>> m_SpareSteps;
  std::uint64_t m_LastSerial = 0;
  std::size_t m_LiveCount = 0;
  bool m_Updating = false;
  bool m_ShuttingDown = false;
};

}  // namespace engine
