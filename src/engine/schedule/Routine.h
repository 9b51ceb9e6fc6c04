// Timed routines: C++20 coroutines that game code writes as plain loops with waits in them, and
// the waits they can stand on. A RoutineRunner starts them and resumes them once a frame.
//
// The idiom is a member function of the owning component, started by the owner:
//
//   engine::Routine Blink() {
//     for (;;) {
//       m_Light->SetEnabled(!m_Light->Enabled());
//       co_await engine::WaitSeconds(0.5);
//     }
//   }
//   ...
//   routines.Start(*this, Blink());
//
// A member coroutine keeps `this` in its frame; that is safe because the runner destroys the
// frame before the owner is freed and never resumes it once the owner is gone.
//
// Pitfalls (each verified on g++ 12):
//   - Never write a coroutine lambda that captures: `[this]() -> Routine { ... }()` keeps a
//     pointer to the closure, which dies at the end of the statement. Use a member function or a
//     free function instead.
//   - Pass parameters by value. A reference parameter still points at the caller's object after
//     the caller has returned.
//   - Nothing with a destructor may be a temporary inside a co_await expression: g++ 12 destroys
//     such temporaries twice. Bind lambdas (and strings, vectors...) to named locals first; this is
//     why WaitUntil takes a named callable and refuses a temporary one.
//   - A Routine cannot co_await another Routine (deep nested awaits overflow the stack at -O0).
//     Start the other one and wait on RoutineRunner::IsRunning with WaitUntil instead.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "engine/scene/Recycled.h"
#include "engine/time/Clock.h"

namespace engine {

// Which of the host's clocks a timed wait counts down on.
enum class RoutineClock : std::uint8_t { Scaled, Unscaled };

class Routine {
 public:
  class promise_type;
  using FrameHandle = std::coroutine_handle<promise_type>;

  // What a suspended routine waits for. The awaiters below write it; the runner counts it down.
  class promise_type {
   public:
    // Frames come from the recycled lists: routines started while playing (a coin's landing)
    // stop reaching the heap once as many have run at once before.
    static void* operator new(std::size_t bytes) { return TakeRecycled(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept {
      GiveRecycled(frame, bytes);
    }

    Routine get_return_object() noexcept { return Routine(FrameHandle::from_promise(*this)); }
    // The runner starts the routine, and destroys the frame itself once it is finished.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Kept for the runner to log; it never reaches the frame loop.
    void unhandled_exception() noexcept { m_Error = std::current_exception(); }

    void WaitTime(Microseconds us, RoutineClock clock) {
      m_Kind = Kind::Time;
      m_WaitUs = us;
      m_Clock = clock;
    }
    void WaitFrames(int frames) {
      m_Kind = Kind::Frames;
      m_FramesLeft = frames;
    }
    void WaitCondition(void* object, bool (*check)(void*)) {
      m_Kind = Kind::Condition;
      m_ConditionObject = object;
      m_Check = check;
    }

   private:
    friend class RoutineRunner;
    enum class Kind : std::uint8_t { Time, Frames, Condition };

    Kind m_Kind = Kind::Frames;
    RoutineClock m_Clock = RoutineClock::Scaled;
    int m_FramesLeft = 1;
    Microseconds m_WaitUs = 0;  // left to wait; resumes once it is 0 or less
    void* m_ConditionObject = nullptr;
    bool (*m_Check)(void*) = nullptr;
    std::exception_ptr m_Error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Frame(other.m_Frame) { other.m_Frame = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // Destroying a suspended routine runs the destructors of its locals.
  ~Routine();

  // False for a moved-from or default-made routine.
  explicit operator bool() const { return static_cast<bool>(m_Frame); }
  bool Done() const { return !m_Frame || m_Frame.done(); }

 private:
  friend class RoutineRunner;
  explicit Routine(FrameHandle frame) : m_Frame(frame) {}

  FrameHandle m_Frame;
};

// Waits `seconds` of scaled time: paused while the time scale is 0. 0 or less does not suspend.
class WaitSeconds {
 public:
  explicit WaitSeconds(double seconds) : m_Us(ToMicroseconds(seconds)) {}
  bool await_ready() const noexcept { return m_Us <= 0; }
  void await_suspend(Routine::FrameHandle frame) const noexcept {
    frame.promise().WaitTime(m_Us, RoutineClock::Scaled);
  }
  void await_resume() const noexcept {}

 private:
  Microseconds m_Us;
};

// Waits `seconds` of unscaled time: runs on while the game is paused (menus, pop-ups).
class WaitUnscaledSeconds {
 public:
  explicit WaitUnscaledSeconds(double seconds) : m_Us(ToMicroseconds(seconds)) {}
  bool await_ready() const noexcept { return m_Us <= 0; }
  void await_suspend(Routine::FrameHandle frame) const noexcept {
    frame.promise().WaitTime(m_Us, RoutineClock::Unscaled);
  }
  void await_resume() const noexcept {}

 private:
  Microseconds m_Us;
};

// Resumes at the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::FrameHandle frame) const noexcept { frame.promise().WaitFrames(1); }
  void await_resume() const noexcept {}
};

// Waits until `condition()` is true: asked once now (true: no suspension), then once per frame at
// the routine step. The callable must be a named local of the routine (it is read in place, and
// must outlive the wait); a temporary does not compile, see the pitfalls above:
//
//   auto bandaged = [this] { return m_Wound->IsCovered(); };
//   co_await engine::WaitUntil(bandaged);
class WaitUntil {
 public:
  template <class F>
  requires std::is_object_v<F> && std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F& condition)
      : m_Object(const_cast<void*>(static_cast<const void*>(&condition))),
        m_Check([](void* object) -> bool { return (*static_cast<F*>(object))(); }) {}

  bool await_ready() const { return m_Check(m_Object); }
  void await_suspend(Routine::FrameHandle frame) const noexcept {
    frame.promise().WaitCondition(m_Object, m_Check);
  }
  void await_resume() const noexcept {}

 private:
  void* m_Object;
  bool (*m_Check)(void*);
};

// g++ 12 destroys awaiter temporaries twice; these have nothing to destroy.
static_assert(std::is_trivially_destructible_v<WaitSeconds> &&
              std::is_trivially_destructible_v<WaitUnscaledSeconds> &&
              std::is_trivially_destructible_v<NextFrame> &&
              std::is_trivially_destructible_v<WaitUntil>);

}  // namespace engine
