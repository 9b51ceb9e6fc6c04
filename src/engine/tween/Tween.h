// A handle to one tween of a Tweens runner: set it up with the fluent setters right after making
// it, ask whether it still plays, end it early. A small value, safe to copy and keep as a field;
// once its tween has ended it is inert, even when its slot already plays a newer tween.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Easing.h"

namespace engine {

class Tweens;

// What happens at the end of each loop but the last:
//   Restart      jump back to the start value and play again
//   Yoyo         play backwards to the start (the way back mirrors the way out in time, ease
//                included), then forwards again, and so on
//   Incremental  carry on from the end: each loop adds the same change again (a counter that
//                keeps counting, a wheel that keeps turning)
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
 public:
  // A null handle: every setter and action does nothing, every query reads "not playing".
  Tween() = default;

  // Seconds of waiting before it starts; the start value is read when the wait is over.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(const Curve& curve);
  Tween& SetEase(const Curve&&) = delete;  // the tween would outlive the temporary
  Tween& SetEase(Easing easing);
  // How many times it plays (1 by default; -1 forever, 0 is taken as 1) and what each new loop
  // starts from.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // On unscaled time: it keeps running while the game is paused at time scale 0 (pause menus).
  Tween& SetUnscaled(bool unscaled = true);
  // Called once when it finishes: at the end of its last loop, or when completed early. Never
  // when it is killed or its target goes.
  Tween& OnComplete(std::function<void()> callback);
  // A name or number for Tweens::KillById and CompleteById.
  Tween& SetId(std::string_view id);
  Tween& SetId(int id);

  // Neither finished nor killed yet (waiting out its delay counts as playing).
  bool IsPlaying() const;
  // It reached its end, by playing or by Complete(). A handle keeps the answer while its slot in
  // the runner's pool has been reused fewer than 64 times since (the pool reuses the slot that
  // has been free longest); past that it reads false.
  bool IsComplete() const;
  // Seconds played since its delay ended, loops included; 0 once it has ended.
  float Elapsed() const;

  // Stops it where it is, without calling back; with `complete` it completes instead.
  void Kill(bool complete = false);
  // Jumps to the end value (for an endless loop: the end of the loop it is in) and calls back
  // once. Nothing happens if it has already ended.
  void Complete();

  bool operator==(const Tween&) const = default;

 private:
  friend class Tweens;
  friend class Sequence;

  Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : m_Owner(owner), m_Index(index), m_Generation(generation) {}

  Tweens* m_Owner = nullptr;
  std::uint32_t m_Index = 0;
  std::uint32_t m_Generation = 0;
};

}  // namespace engine
