// The sequence handle: building the timeline and ending it early, through the runner's slot.
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
// Turns calls on a sequence handle into work on the slot the runner keeps under its index and
// generation. The building calls fill in a Step and pass it to AddStep, which decides whether it
// is accepted; the setters write straight into the slot that Find returns. A null handle, or one
// whose sequence has ended, finds nothing, so the call falls through and still returns the handle
// for chaining.
Sequence& Sequence::Append(Tween tween) {
  if (!m_Owner) return *this;
  Tweens::Step step;
  step.kind = Tweens::Step::Kind::Tween;
  m_Owner->AddStep(m_Index, m_Generation, std::move(step), tween);
  return *this;
}

// The start is kept as given and LayOut does not move it. The timeline grows only if the tween
// ends past it: a 3 s tween inserted at 1 s makes a 2 s sequence 4 s long.
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (!m_Owner) return *this;
  Tweens::Step step;
  step.kind = Tweens::Step::Kind::Tween;
  step.atFixedTime = true;
  step.startUs = Tweens::SecondsToUs(atSeconds, "Sequence::Insert");
  m_Owner->AddStep(m_Index, m_Generation, std::move(step), tween);
  return *this;
}

// Adds length and nothing to play: LayOut counts it, PlayPass skips it.
Sequence& Sequence::AppendInterval(float seconds) {
  if (!m_Owner) return *this;
  Tweens::Step step;
  step.kind = Tweens::Step::Kind::Interval;
  step.lengthUs = Tweens::SecondsToUs(seconds, "Sequence::AppendInterval");
  m_Owner->AddStep(m_Index, m_Generation, std::move(step), {});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!m_Owner) return *this;
  Tweens::Step step;
  step.kind = Tweens::Step::Kind::Callback;
  step.callback = std::move(callback);
  m_Owner->AddStep(m_Index, m_Generation, std::move(step), {});
  return *this;
}

// A time past everything else lengthens the timeline, so that the playhead still gets there.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!m_Owner) return *this;
  Tweens::Step step;
  step.kind = Tweens::Step::Kind::Callback;
  step.atFixedTime = true;
  step.startUs = Tweens::SecondsToUs(atSeconds, "Sequence::InsertCallback");
  step.callback = std::move(callback);
  m_Owner->AddStep(m_Index, m_Generation, std::move(step), {});
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) {
    s->delayUs = Tweens::SecondsToUs(seconds, "Sequence::SetDelay");
  }
  return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) {
    if (count < -1) {
      Log::Warning("Sequence::SetLoops: a count must be -1 (forever) or more; 1 is used");
      count = 1;
    }
    if (type == LoopType::Incremental) {
      Log::Warning("Sequence::SetLoops: a sequence cannot loop incrementally; it restarts");
      type = LoopType::Restart;
    }
    // AdvanceSequence counts passes only against a positive number, so a stored 0 would play on
    // like -1.
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}

Sequence& Sequence::SetUnscaled(bool unscaled) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) {
    s->unscaled = unscaled;
  }
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) {
    s->onComplete = std::move(callback);
  }
  return *this;
}

Sequence& Sequence::SetId(std::string_view id) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) s->id = id;
  return *this;
}

Sequence& Sequence::SetId(int id) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, true) : nullptr) {
    s->intId = id;
    // The flag lets any number serve as an id, 0 included.
    s->hasIntId = true;
  }
  return *this;
}

bool Sequence::IsPlaying() const {
  return m_Owner && m_Owner->Find(m_Index, m_Generation, true) != nullptr;
}

bool Sequence::IsComplete() const {
  return m_Owner && m_Owner->Completed(m_Index, m_Generation);
}

float Sequence::Elapsed() const {
  return m_Owner ? m_Owner->ElapsedSeconds(m_Index, m_Generation, true) : 0.f;
}

void Sequence::Kill(bool complete) {
  // KillSlot and CompleteSlot take either kind of slot, so the check that this is a sequence is
  // made here.
  if (!m_Owner || !m_Owner->Find(m_Index, m_Generation, true)) return;
  if (complete) {
    m_Owner->CompleteSlot(m_Index, m_Generation);
  } else {
    m_Owner->KillSlot(m_Index, m_Generation);
  }
}

void Sequence::Complete() {
  Kill(true);
}

}  // namespace engine
