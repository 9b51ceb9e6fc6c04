// The tween handle: each call finds its slot in the runner by index and generation, and does
// nothing once the tween it named has ended.
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
// Applies each call on a tween handle to the runner's slot, which Find returns only while the
// generation still matches and the slot holds a single tween. Setters write the slot's fields and
// take effect the next time the tween is advanced; ending it early goes through KillSlot or
// CompleteSlot. Chaining works on dead handles too, as each setter returns the handle whatever it
// found.
Tween& Tween::SetDelay(float seconds) {
  if (!m_Owner) return *this;
  if (auto* s = m_Owner->Find(m_Index, m_Generation, false)) {
    s->delayUs = Tweens::SecondsToUs(seconds, "Tween::SetDelay");
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return SetEase(Easing(ease));
}

Tween& Tween::SetEase(const Curve& curve) {
  return SetEase(Easing(curve));
}

// The other overloads end up here, so a named ease and a curve are stored the same way.
Tween& Tween::SetEase(Easing easing) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) s->easing = easing;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) {
    if (count < -1) {
      Log::Warning("Tween::SetLoops: a count must be -1 (forever) or more; 1 is used");
      count = 1;
    }
    // Unlike in a sequence, Incremental is kept as it is; only the count is corrected, 0 to 1.
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) {
    s->unscaled = unscaled;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) {
    s->onComplete = std::move(callback);
  }
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) s->id = id;
  return *this;
}

Tween& Tween::SetId(int id) {
  if (auto* s = m_Owner ? m_Owner->Find(m_Index, m_Generation, false) : nullptr) {
    s->intId = id;
    s->hasIntId = true;
  }
  return *this;
}

bool Tween::IsPlaying() const {
  return m_Owner && m_Owner->Find(m_Index, m_Generation, false) != nullptr;
}

// Asks about a life of the slot that is over, so it goes to the recorded outcomes and not to Find.
bool Tween::IsComplete() const {
  return m_Owner && m_Owner->Completed(m_Index, m_Generation);
}

float Tween::Elapsed() const {
  return m_Owner ? m_Owner->ElapsedSeconds(m_Index, m_Generation, false) : 0.f;
}

// A tween inside a sequence can be ended this way too: its step then finds no tween and is passed
// over while the rest plays on.
void Tween::Kill(bool complete) {
  if (!m_Owner || !m_Owner->Find(m_Index, m_Generation, false)) return;
  if (complete) {
    m_Owner->CompleteSlot(m_Index, m_Generation);
  } else {
    m_Owner->KillSlot(m_Index, m_Generation);
  }
}

void Tween::Complete() {
  Kill(true);
}

}  // namespace engine
