// A handle to a sequence: tweens and callbacks laid out on one timeline and played as one, with
// its own delay, loops and completion. Build it right after Tweens::NewSequence(); the layout is
// fixed the first time it is updated, and steps added after that are refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {

class Tweens;

// Timeline rules:
//   Append(t)            t starts where the sequence ends so far (its delay and loops count
//                        towards its length; an endless tween plays once here)
//   Insert(at, t)        t starts at `at` seconds, alongside whatever else plays then
//   AppendInterval(s)    the sequence gets s seconds longer
//   AppendCallback(fn)   fn runs when the playhead reaches the current end
//   InsertCallback(at,fn) fn runs when the playhead reaches `at`
// A tween in a sequence is driven by it alone: its own unscaled flag is ignored, it reads its
// start value when the playhead first reaches it (after its own delay), and its OnComplete runs
// each time a forward pass of the playhead goes past its end. Within one update the steps are
// handled in the order they start, so a tween that follows another on the same value starts
// from where the first one left it.
//
// Loops: Restart puts every tween that has started back to its start value (latest first) and
// plays again; Yoyo plays the timeline backwards, callbacks included, then forwards again.
class Sequence {
 public:
  // A null handle: everything does nothing.
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // Seconds before the playhead starts moving (once, not before every loop).
  Sequence& SetDelay(float seconds);
  // -1 forever; Incremental is not a thing for a timeline and plays as Restart.
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
  Sequence& SetUnscaled(bool unscaled = true);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetId(std::string_view id);
  Sequence& SetId(int id);

  bool IsPlaying() const;
  bool IsComplete() const;  // as Tween::IsComplete
  // Seconds of timeline played since its delay ended, loops included; 0 once it has ended.
  float Elapsed() const;

  // Stops it and every tween in it where they are, without calling back (with `complete`, it
  // completes instead).
  void Kill(bool complete = false);
  // Plays the rest of the current pass at once: every step not yet reached completes or runs, in
  // order, once each; then the final state of the last loop (for endless loops, the end of this
  // pass) and the sequence's own OnComplete.
  void Complete();

  bool operator==(const Sequence&) const = default;

 private:
  friend class Tweens;

  Sequence(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : m_Owner(owner), m_Index(index), m_Generation(generation) {}

  Tweens* m_Owner = nullptr;
  std::uint32_t m_Index = 0;
  std::uint32_t m_Generation = 0;
};

}  // namespace engine
