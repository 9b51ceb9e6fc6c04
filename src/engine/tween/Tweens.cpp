// The tween runner: the slot pool, making tweens, playing tweens and sequences, ending them.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Plays tweens and sequences out of a pool of reusable slots, with time counted in whole
// microseconds. Make fills a slot and lists it; Update walks the list, and ApplyAt turns a tween's
// time into a loop and a fraction, from which SetValue blends and writes the value. A sequence
// lays out its steps once and then drives its tweens through the same ApplyAt. Setters, getters
// and callbacks are game code that may end or make tweens, so slots are looked up again by index
// and generation after such calls. Endings meet in Free, which raises the generation and so cuts
// off old handles.
constexpr double kLongestSeconds = 1e9;

glm::vec4 ToVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// start -> end at `eased`, `laps` loops further on for Incremental loops. The plain form is
// written so that eased 0 and 1 give the start and end values exactly.
glm::vec4 Blend(const glm::vec4& start, const glm::vec4& end, float eased, float laps) {
  if (laps == 0.f) return start * (1.f - eased) + end * eased;
  // From 0 to 10 at lap 2 and eased 0.5 this gives 0 + 10 * 2.5 = 25.
  return start + (end - start) * (laps + eased);
}

// The rotation form of Blend. From 0 to 90 degrees at lap 2, the loop runs from 180 to 270
// degrees.
glm::quat Turn(const glm::quat& start, const glm::quat& end, float eased, float laps) {
  glm::quat from = start;
  glm::quat to = end;
  if (laps != 0.f) {
    // Each loop turns once more by the same turn, about the same axis.
    glm::quat step = end * glm::inverse(start);
    // A quaternion and its negative are the same rotation; a w of 0 or more picks the turn of at
    // most 180 degrees, so later loops turn the same way as the slerp of the first.
    if (step.w < 0.f) step = -step;
    from = glm::normalize(glm::angleAxis(glm::angle(step) * laps, glm::axis(step)) * start);
    to = step * from;
  }
  // The ends are returned as they are, without the rounding of a slerp.
  if (eased == 0.f) return from;
  if (eased == 1.f) return to;
  return glm::slerp(from, to, eased);  // glm takes the short way round
}

}  // namespace

Microseconds Tweens::SecondsToUs(float seconds, std::string_view what) {
  if (!(seconds >= 0.f)) {  // negative or NaN
    Log::Warning(std::string(what) + ": seconds must be 0 or more; 0 is used");
    return 0;
  }
  // Infinity passes the check above and comes out here as 1e9 seconds, which is 1e15 microseconds.
  return ToMicroseconds(std::min<double>(seconds, kLongestSeconds));
}

// Game code is run through here so that a throw becomes a log line and a false. An exception
// escaping through Update would leave m_Updating set, and later updates would be refused.
template <class Call>
bool Tweens::Guarded(std::string_view what, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Tweens: " + std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error("Tweens: " + std::string(what) + " threw");
  }
  return false;
}

Tweens::~Tweens() {
  m_ShuttingDown = true;  // destructors of captured state may try to make more
  // Done while the members still exist, because captured objects may call the runner from their
  // destructors.
  KillAll();
}

// --- the pool ---

std::uint32_t Tweens::Allocate() {
  if (m_FreeCount == 0) {
    // Slots are held by pointer, so a Slot reference stays valid when game code makes more tweens
    // and this vector grows.
    m_Slots.push_back(std::make_unique<Slot>());
    // The ring is empty, so it can grow to hold every slot without moving anything.
    m_Free.resize(m_Slots.size());
    // With 3 slots all in use, the ring grows to 4 places, all empty, and the new slot has index
    // 3.
    m_FreeHead = 0;
    return static_cast<std::uint32_t>(m_Slots.size() - 1);
  }
  // Taken from the head while PushFree adds at the tail, so the slot free the longest goes first
  // and old handles keep their recorded outcome as long as possible.
  const std::uint32_t index = m_Free[m_FreeHead];
  m_FreeHead = (m_FreeHead + 1) % m_Free.size();
  --m_FreeCount;
  return index;
}

// There is one place per slot and Free lets a slot in once per life, so the ring cannot overflow.
// With 4 places, head 3 and 2 entries, the next goes to (3 + 2) % 4 = 1.
void Tweens::PushFree(std::uint32_t index) {
  m_Free[(m_FreeHead + m_FreeCount) % m_Free.size()] = index;
  ++m_FreeCount;
}

// Takes a slot and resets it to the defaults of a new tween or sequence. It returns null, with
// `index` untouched, once the runner is shutting down. The list is not compacted during an update,
// since Update is walking it by position.
Tweens::Slot* Tweens::Make(Kind kind, Handle target, float seconds, std::uint32_t& index) {
  if (m_ShuttingDown) return nullptr;
  // Nobody may be calling Update (tools, tests): keep dead entries from piling up.
  if (!m_Updating && m_Active.size() == m_Active.capacity()) CompactActive();
  const Microseconds durationUs = SecondsToUs(seconds, "Tweens: a tween's length");
  index = Allocate();
  Slot& s = *m_Slots[index];
  // Field by field: a fresh Slot would throw away the generation, the outcomes and the
  // capacity of the strings and steps that make reuse free of allocation.
  s.serial = ++m_LastSerial;
  s.live = true;
  s.kind = kind;
  s.target = target;
  s.transform = nullptr;
  // Update compares this with its own frame to hold time still for a new tween. The clock is known
  // from the first Update on; until then -1 is stored.
  s.madeInFrame = m_Clock ? m_Clock->FrameCount() : -1;
  s.delayUs = 0;
  s.durationUs = durationUs;
  // Counts from the start of the delay, not from the end of it.
  s.elapsedUs = 0;
  s.loops = 1;
  s.loopType = LoopType::Restart;
  s.unscaled = false;
  s.started = false;
  s.inSequence = false;
  s.easing = Easing();
  s.from = glm::vec4(0.f);
  s.to = glm::vec4(0.f);
  s.fromRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  s.toRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  // A new sequence takes over the step storage of an ended one, which Free has put aside.
  if (kind == Kind::Sequence && s.steps.capacity() == 0 && !m_SpareSteps.empty()) {
    s.steps = std::move(m_SpareSteps.back());
    m_SpareSteps.pop_back();
  }
  s.laidOut = false;
  s.passesDone = 0;
  // One before 0, so that the first pass, which leaves out its starting point, still plays steps
  // at 0.
  s.passUs = -1;
  ++m_LiveCount;
  // The generation makes this entry go stale by itself when the slot ends or is reused.
  m_Active.push_back({index, s.generation});
  return &s;
}

// The transform is kept as a plain pointer. The handle of its object tells whether it still
// exists, so TargetAlive has to be asked before the pointer is used.
Tween Tweens::MakeTransformTween(Kind kind, Transform& transform, float seconds,
                                 const glm::vec4& to, const glm::quat& toRotation) {
  std::uint32_t index = 0;
  Slot* s = Make(kind, transform.Object().GetHandle(), seconds, index);
  if (!s) return {};
  s->transform = &transform;
  s->to = to;
  s->toRotation = toRotation;
  return Tween(this, index, s->generation);
}

template <class T>
Tween Tweens::MakeAccessTween(Kind kind, const Identity& target, std::function<T()> get,
                              std::function<void(T)> set, const glm::vec4& to, float seconds,
                              const char* what) {
  // Checked before a slot is taken. Only Value goes without a getter, as its start is given by the
  // caller.
  if (!set || (kind != Kind::Number && !get)) {
    Log::Error(std::string("Tweens::") + what + ": a getter and a setter are needed");
    return {};
  }
  std::uint32_t index = 0;
  Slot* s = Make(kind, target.GetHandle(), seconds, index);
  if (!s) return {};
  s->to = to;
  // T must agree with the kind: CallGetter and CallSetter look for the type that the kind implies
  // and do nothing if another is stored.
  s->access.emplace<Access<T>>(Access<T>{std::move(get), std::move(set)});
  return Tween(this, index, s->generation);
}

Tween Tweens::MoveTo(Transform& transform, const glm::vec3& worldPosition, float seconds) {
  // The value is padded to a vec4, and the rotation is left unused by this kind.
  return MakeTransformTween(Kind::Position, transform, seconds, glm::vec4(worldPosition, 0.f), {});
}

Tween Tweens::LocalMoveTo(Transform& transform, const glm::vec3& localPosition, float seconds) {
  return MakeTransformTween(Kind::LocalPosition, transform, seconds, glm::vec4(localPosition, 0.f),
                            {});
}

// The angles become one rotation, so the short way is taken: from 0 to 270 degrees about one axis
// turns 90 degrees back.
Tween Tweens::LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float seconds) {
  return LocalRotateTo(transform, QuatFromEuler(eulerDegrees), seconds);
}

Tween Tweens::LocalRotateTo(Transform& transform, const glm::quat& rotation, float seconds) {
  // Turn relies on unit quaternions for its angle and axis.
  return MakeTransformTween(Kind::LocalRotation, transform, seconds, glm::vec4(0.f),
                            glm::normalize(rotation));
}

Tween Tweens::LocalScaleTo(Transform& transform, float scale, float seconds) {
  return LocalScaleTo(transform, glm::vec3(scale), seconds);
}

Tween Tweens::LocalScaleTo(Transform& transform, const glm::vec3& scale, float seconds) {
  return MakeTransformTween(Kind::LocalScale, transform, seconds, glm::vec4(scale, 0.f), {});
}

// The single number travels in x of the vec4, and SetValue takes it out again.
Tween Tweens::FloatTo(const Identity& target, std::function<float()> get,
                      std::function<void(float)> set, float to, float seconds) {
  return MakeAccessTween<float>(Kind::Float, target, std::move(get), std::move(set),
                                glm::vec4(to, 0.f, 0.f, 0.f), seconds, "FloatTo");
}

Tween Tweens::Vec2To(const Identity& target, std::function<glm::vec2()> get,
                     std::function<void(glm::vec2)> set, const glm::vec2& to, float seconds) {
  return MakeAccessTween<glm::vec2>(Kind::Vec2, target, std::move(get), std::move(set),
                                    glm::vec4(to, 0.f, 0.f), seconds, "Vec2To");
}

Tween Tweens::Vec3To(const Identity& target, std::function<glm::vec3()> get,
                     std::function<void(glm::vec3)> set, const glm::vec3& to, float seconds) {
  return MakeAccessTween<glm::vec3>(Kind::Vec3, target, std::move(get), std::move(set),
                                    glm::vec4(to, 0.f), seconds, "Vec3To");
}

Tween Tweens::ColorTo(const Identity& target, std::function<Color()> get,
                      std::function<void(Color)> set, const Color& to, float seconds) {
  return MakeAccessTween<Color>(Kind::Color, target, std::move(get), std::move(set), ToVec4(to),
                                seconds, "ColorTo");
}

// The start comes from the caller, so there is no getter and Capture leaves it alone.
Tween Tweens::Value(const Identity& target, float from, float to, float seconds,
                    std::function<void(float)> set) {
  Tween tween = MakeAccessTween<float>(Kind::Number, target, nullptr, std::move(set),
                                       glm::vec4(to, 0.f, 0.f, 0.f), seconds, "Value");
  if (Slot* s = Find(tween.m_Index, tween.m_Generation, false)) s->from.x = from;
  return tween;
}

// With a null target it depends on no object: TargetAlive holds for it until it finishes or is
// ended. Its length stays 0 until LayOut.
Sequence Tweens::NewSequence() {
  std::uint32_t index = 0;
  Slot* s = Make(Kind::Sequence, Handle{}, 0.f, index);
  return s ? Sequence(this, index, s->generation) : Sequence();
}

// Ends with its owner, and is matched by Kill and Complete for that owner.
Sequence Tweens::NewSequence(const Identity& owner) {
  std::uint32_t index = 0;
  Slot* s = Make(Kind::Sequence, owner.GetHandle(), 0.f, index);
  return s ? Sequence(this, index, s->generation) : Sequence();
}

// --- handles ---

Tweens::Slot* Tweens::FindAny(std::uint32_t index, std::uint32_t generation) {
  if (index >= m_Slots.size()) return nullptr;
  Slot& s = *m_Slots[index];
  // Both tests matter: the generation rules out a newer life of the slot, and `live` rules out one
  // that lies free.
  return s.live && s.generation == generation ? &s : nullptr;
}

// Tells the two kinds apart, so that sequence fields are not reached through a tween lookup or the
// other way round.
Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation, bool sequence) {
  Slot* s = FindAny(index, generation);
  return s && (s->kind == Kind::Sequence) == sequence ? s : nullptr;
}

const Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation,
                                 bool sequence) const {
  return const_cast<Tweens*>(this)->Find(index, generation, sequence);
}

// Free pushes one bit per ended life into `outcomes`, the latest at bit 0. A handle of generation
// 5 on a slot now at 7 is one life behind the latest ended one: 7 - 1 - 5 = 1, so bit 1 is its
// answer.
bool Tweens::Completed(std::uint32_t index, std::uint32_t generation) const {
  if (index >= m_Slots.size()) return false;
  const Slot& s = *m_Slots[index];
  if (s.generation <= generation) return false;  // still playing (or not ours)
  const std::uint32_t age = s.generation - 1 - generation;
  // Older bits have been shifted out, and a shift by the full width would be undefined.
  return age < 64 && ((s.outcomes >> age) & 1u) != 0;
}

float Tweens::ElapsedSeconds(std::uint32_t index, std::uint32_t generation, bool sequence) const {
  const Slot* s = Find(index, generation, sequence);
  if (!s) return 0.f;
  Microseconds us = 0;
  if (!sequence) {
    us = std::max<Microseconds>(s->elapsedUs - s->delayUs, 0);
  } else if (s->laidOut) {
    // Three passes done on a 2 s timeline and 0.5 s into the next give 6.5 s. A pass not begun yet
    // stands at -1 and counts as 0.
    us = s->passesDone * s->durationUs + std::max<Microseconds>(s->passUs, 0);
  }
  return static_cast<float>(ToSeconds(us));
}

// A refused step leaves the sequence and the tween as they were: the checks come first, and the
// tween is marked only after the last of them.
void Tweens::AddStep(std::uint32_t index, std::uint32_t generation, Step step, Tween tween) {
  Slot* q = Find(index, generation, true);
  if (!q) return;
  if (q->laidOut) {
    Log::Warning("Sequence: steps can only be added before its first update; this one is ignored");
    return;
  }
  if (step.kind == Step::Kind::Callback && !step.callback) {
    Log::Warning("Sequence: an empty callback is ignored");
    return;
  }
  if (step.kind == Step::Kind::Tween) {
    // An index and a generation mean something only in the runner that gave them out, hence the
    // owner check.
    Slot* t = tween.m_Owner == this ? Find(tween.m_Index, tween.m_Generation, false) : nullptr;
    if (!t) {
      Log::Warning("Sequence: the tween to add has ended or is not from this runner");
      return;
    }
    if (t->inSequence) {
      Log::Warning("Sequence: the tween to add is in a sequence already");
      return;
    }
    // Time spent waiting out its delay counts as playing as well.
    if (t->started || t->elapsedUs > 0) {
      Log::Warning("Sequence: the tween to add is already playing on its own");
      return;
    }
    // From here on Update passes the tween over and CompactActive drops its entry, so it is not
    // advanced twice.
    t->inSequence = true;
    step.index = tween.m_Index;
    step.generation = tween.m_Generation;
  }
  q->steps.push_back(std::move(step));
}

// --- playing ---

bool Tweens::TargetAlive(const Slot& slot) const {
  // A null handle means there is no target to wait for or lose.
  return slot.target == Handle{} || Identity::Resolve(slot.target) != nullptr;
}

// Moves the function out of the slot for the call, so that a setter ending its own tween does not
// destroy the function while it runs. False means the tween is over and the slot may belong to
// another, so callers must stop there.
template <class T>
bool Tweens::CallSetter(std::uint32_t index, std::uint32_t generation, const T& value) {
  auto* access = std::get_if<Access<T>>(&m_Slots[index]->access);
  if (!access || !access->set) return true;  // empty: its own setter re-entered
  std::function<void(T)> set = std::move(access->set);
  const bool ok = Guarded("a tween's setter", [&] { set(value); });
  Slot* after = FindAny(index, generation);
  if (!after) return false;  // `set` is released here, after its call has returned
  std::get<Access<T>>(after->access).set = std::move(set);
  // A setter that throws ends its tween, uncompleted, and so does not throw again each frame.
  if (!ok) Free(index, false);
  return ok;
}

// Works as CallSetter does. Without a getter to call, `value` keeps what the caller put in.
template <class T>
bool Tweens::CallGetter(std::uint32_t index, std::uint32_t generation, T& value) {
  auto* access = std::get_if<Access<T>>(&m_Slots[index]->access);
  if (!access || !access->get) return true;
  std::function<T()> get = std::move(access->get);
  const bool ok = Guarded("a tween's getter", [&] { value = get(); });
  Slot* after = FindAny(index, generation);
  if (!after) return false;
  std::get<Access<T>>(after->access).get = std::move(get);
  if (!ok) Free(index, false);
  return ok;
}

// Reads the start value once, when the delay is over. `started` is set before any getter runs, so
// a getter that completes its own tween does not cause a second read.
bool Tweens::Capture(std::uint32_t index, std::uint32_t generation) {
  Slot& s = *m_Slots[index];
  s.started = true;
  switch (s.kind) {
    case Kind::Position:
      s.from = glm::vec4(s.transform->Position(), 0.f);
      return true;
    case Kind::LocalPosition:
      s.from = glm::vec4(s.transform->LocalPosition(), 0.f);
      return true;
    case Kind::LocalScale:
      s.from = glm::vec4(s.transform->LocalScale(), 0.f);
      return true;
    case Kind::LocalRotation:
      s.fromRotation = s.transform->LocalRotation();
      return true;
    case Kind::Float: {
      float v = 0.f;
      // The tween has ended and the slot may hold a newer one, so nothing may be written to it.
      if (!CallGetter(index, generation, v)) return false;
      s.from = glm::vec4(v, 0.f, 0.f, 0.f);
      return true;
    }
    case Kind::Vec2: {
      glm::vec2 v(0.f);
      if (!CallGetter(index, generation, v)) return false;
      s.from = glm::vec4(v, 0.f, 0.f);
      return true;
    }
    case Kind::Vec3: {
      glm::vec3 v(0.f);
      if (!CallGetter(index, generation, v)) return false;
      s.from = glm::vec4(v, 0.f);
      return true;
    }
    case Kind::Color: {
      Color v;
      if (!CallGetter(index, generation, v)) return false;
      s.from = ToVec4(v);
      return true;
    }
    case Kind::Number:  // its start was given
    case Kind::Sequence:
      return true;
  }
  return true;
}

// Writes the value for `fraction` (0 to 1) of loop number `loop`, counted from 0. It returns false
// if the tween ended while its setter ran.
bool Tweens::SetValue(std::uint32_t index, std::uint32_t generation, std::int64_t loop,
                      float fraction) {
  Slot& s = *m_Slots[index];
  // Odd yoyo loops read the ease from the far end: loop 1 at fraction 0.25 takes it at 0.75, and
  // at fraction 1 it is back at 0.
  const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float eased = s.easing.Evaluate(backwards ? 1.f - fraction : fraction);
  const float laps = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
  // Rotations cannot be blended component by component like the kinds below.
  if (s.kind == Kind::LocalRotation) {
    s.transform->SetLocalRotation(Turn(s.fromRotation, s.toRotation, eased, laps));
    return true;
  }
  const glm::vec4 v = Blend(s.from, s.to, eased, laps);
  switch (s.kind) {
    case Kind::Position:
      s.transform->SetPosition(glm::vec3(v));
      return true;
    case Kind::LocalPosition:
      s.transform->SetLocalPosition(glm::vec3(v));
      return true;
    case Kind::LocalScale:
      s.transform->SetLocalScale(glm::vec3(v));
      return true;
    case Kind::Float:
    case Kind::Number:
      return CallSetter<float>(index, generation, v.x);
    case Kind::Vec2:
      return CallSetter<glm::vec2>(index, generation, glm::vec2(v));
    case Kind::Vec3:
      return CallSetter<glm::vec3>(index, generation, glm::vec3(v));
    case Kind::Color:
      return CallSetter<Color>(index, generation, Color{v.r, v.g, v.b, v.a});
    case Kind::LocalRotation:
    case Kind::Sequence:
      return true;
  }
  return true;
}

// Puts the tween at `localUs`, counted from the start of its delay. `atEnd` reports that its last
// loop is done; ending it is left to the caller, because a tween in a sequence has to survive for
// the next pass.
bool Tweens::ApplyAt(std::uint32_t index, std::uint32_t generation, Microseconds localUs,
                     bool showStartInDelay, bool& atEnd) {
  Slot& s = *m_Slots[index];
  atEnd = false;
  s.elapsedUs = localUs;
  if (localUs < s.delayUs) {
    // During the delay the value is left alone, except on a backward pass, which has to leave a
    // started tween at its start value.
    return s.started && showStartInDelay ? SetValue(index, generation, 0, 0.f) : true;
  }
  if (!s.started && !Capture(index, generation)) return false;
  const Microseconds playedUs = localUs - s.delayUs;
  const int loops = EffectiveLoops(s);
  std::int64_t loop = 0;
  float fraction = 1.f;
  // There is no length to divide by, so it goes straight to the end of its last loop.
  if (s.durationUs <= 0) {
    loop = loops > 0 ? loops - 1 : 0;
    atEnd = true;
  } else {
    // With a delay of 0.5 s and loops of 1 s, a local time of 2.75 s is 2.25 s played: loop 2,
    // fraction 0.25.
    loop = playedUs / s.durationUs;
    if (loops > 0 && loop >= loops) {
      // Time past the end is cut back to the end of the last loop, where the fraction is still 1.
      loop = loops - 1;
      atEnd = true;
    } else {
      // Divided as doubles, because a float stops holding every whole microsecond after about 16.8
      // s.
      fraction = static_cast<float>(static_cast<double>(playedUs % s.durationUs) /
                                    static_cast<double>(s.durationUs));
    }
  }
  return SetValue(index, generation, loop, fraction);
}

void Tweens::AdvanceTween(std::uint32_t index, std::uint32_t generation, Microseconds deltaUs) {
  Slot& s = *m_Slots[index];
  // Comes before anything touches the transform or calls a setter. A lost target ends the tween
  // without OnComplete.
  if (!TargetAlive(s)) {
    Free(index, false);
    return;
  }
  bool atEnd = false;
  if (!ApplyAt(index, generation, s.elapsedUs + deltaUs, false, atEnd)) return;
  // The final value has been written by now, so OnComplete sees it in place.
  if (atEnd) Finish(index, true);
}

// Yoyo passes alternate, the first one (0 passes done) going forwards.
bool Tweens::PassIsForward(const Slot& sequence) const {
  return sequence.loopType != LoopType::Yoyo || sequence.passesDone % 2 == 0;
}

// Gives each step its start and length, then sorts them. Appending 1 s, a 0.5 s interval and 2 s
// gives starts of 0, 1 and 1.5 s and a length of 3.5 s.
void Tweens::LayOut(Slot& q) {
  Microseconds length = 0;
  for (Step& step : q.steps) {
    switch (step.kind) {
      case Step::Kind::Tween: {
        const Slot* t = Find(step.index, step.generation, false);
        step.lengthUs = 0;
        // A tween that ended before the layout takes no time.
        if (t) {
          if (t->loops < 0) Log::Warning("Sequence: an endless tween in a sequence plays once");
          // A 0.5 s delay and two loops of 1 s take 2.5 s.
          step.lengthUs = t->delayUs + t->durationUs * EffectiveLoops(*t);
        }
        if (step.atFixedTime) {
          // Later appended steps start after this length, so they also wait for an inserted tween
          // that runs on longest.
          length = std::max(length, step.startUs + step.lengthUs);
        } else {
          step.startUs = length;
          length += step.lengthUs;
        }
        break;
      }
      case Step::Kind::Callback:
        if (step.atFixedTime) {
          length = std::max(length, step.startUs);
        } else {
          step.startUs = length;
        }
        break;
      case Step::Kind::Interval:
        step.startUs = length;
        length += step.lengthUs;
        break;
    }
  }
  // Stable insertion sort by start: short lists, and no allocation (std::stable_sort may).
  for (std::size_t i = 1; i < q.steps.size(); ++i) {
    // Only a strictly later start is moved back, so steps with the same start stay in the order
    // they were added.
    for (std::size_t j = i; j > 0 && q.steps[j - 1].startUs > q.steps[j].startUs; --j)
      std::swap(q.steps[j - 1], q.steps[j]);
  }
  q.durationUs = length;
  q.laidOut = true;
  if (q.loops < 0 && length == 0) {
    Log::Warning("Sequence: an endless sequence of no length plays once");
  }
}

// Plays the part of one pass after `fromUs` up to and including `toUs`, in the pass's own time.
// With `notify` false, values are set but no sequence callback or OnComplete runs. False means
// that the sequence was ended by game code on the way.
bool Tweens::PlayPass(std::uint32_t index, std::uint32_t generation, Microseconds fromUs,
                      Microseconds toUs, bool forward, bool notify) {
  Slot& q = *m_Slots[index];
  const Microseconds length = q.durationUs;
  // Where the playhead is on the timeline; the pass runs 0 -> length in its own time.
  const Microseconds playhead = forward ? toUs : length - toUs;
  const std::size_t count = q.steps.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Nothing is added to the steps once laid out, so this stays valid while the sequence lives;
    // it is checked after every piece of game code.
    Step& step = q.steps[forward ? k : count - 1 - k];
    const Microseconds end = step.startUs + step.lengthUs;
    // A backward pass mirrors the step: on a 5 s timeline, one from 1 to 2 s is met from 3 to 4 s
    // of the pass.
    const Microseconds lo = forward ? step.startUs : length - end;
    const Microseconds hi = forward ? end : length - step.startUs;
    // A pass entered at -1 plays a callback at its very start; one entered at 0, after a yoyo
    // turn, leaves it out because the pass before has just run it.
    if (lo > toUs || hi <= fromUs) continue;  // not touched by (fromUs, toUs] of this pass

    if (step.kind == Step::Kind::Callback) {
      // The function is also empty while it is running, if it leads back here.
      if (!notify || !step.callback) continue;
      // Moved out so that a callback ending its own sequence does not destroy itself in mid-call.
      std::function<void()> callback = std::move(step.callback);
      Guarded("a sequence callback", callback);
      // Must come before the function is put back: once the sequence has ended, its step storage
      // may serve another.
      if (!Find(index, generation, true)) return false;
      step.callback = std::move(callback);
      continue;
    }
    if (step.kind != Step::Kind::Tween) continue;
    Slot* t = Find(step.index, step.generation, false);
    // A tween ended on its own leaves a gap: the length of the timeline does not change.
    if (!t) continue;
    if (!TargetAlive(*t)) {
      Free(step.index, false);
      if (!Find(index, generation, true)) return false;
      continue;
    }
    // A long frame may jump past the end. For a step from 1 to 2 s and a playhead at 2.5 s, the
    // tween is put at 1 s, its own end.
    const Microseconds localUs =
        std::clamp<Microseconds>(playhead - step.startUs, 0, step.lengthUs);
    bool atEnd = false;
    const bool alive = ApplyAt(step.index, step.generation, localUs, !forward, atEnd);
    if (!Find(index, generation, true)) return false;
    // The tween is not finished here: its slot stays live for later passes and is freed with the
    // sequence.
    if (!alive || !atEnd || !forward || !notify) continue;
    // Its end was crossed by this forward pass: its OnComplete, kept for the next loop.
    Slot& tween = *m_Slots[step.index];
    if (!tween.onComplete) continue;
    std::function<void()> callback = std::move(tween.onComplete);
    Guarded("a tween's OnComplete", callback);
    if (!Find(index, generation, true)) return false;
    // Put back only if the callback did not end the tween.
    if (Slot* again = Find(step.index, step.generation, false)) {
      again->onComplete = std::move(callback);
    }
  }
  return true;
}

// Prepares a restart. If one tween took a value from 0 to 5 and a later one from 5 to 10, the
// later one sets 5 first and then the earlier one sets 0.
bool Tweens::Rewind(std::uint32_t index, std::uint32_t generation) {
  Slot& q = *m_Slots[index];
  // Latest first, so that of two tweens on one value the earliest one's start is what remains.
  for (std::size_t k = q.steps.size(); k-- > 0;) {
    const Step& step = q.steps[k];
    if (step.kind != Step::Kind::Tween) continue;
    Slot* t = Find(step.index, step.generation, false);
    // A tween the playhead has not reached has no start value yet and has changed nothing.
    if (!t || !t->started) continue;
    const std::uint32_t tweenIndex = step.index;
    if (!TargetAlive(*t)) {
      Free(tweenIndex, false);
    } else {
      // `started` stays set, so the next pass uses the start value read the first time and does
      // not read it again.
      t->elapsedUs = 0;
      SetValue(tweenIndex, step.generation, 0, 0.f);
    }
    if (!Find(index, generation, true)) return false;
  }
  return true;
}

// Spends the frame's time on the delay first, then on as many passes as it covers. With 0.9 s
// played of a 1 s timeline, a step of 0.3 s ends this pass and plays 0.2 s of the next.
void Tweens::AdvanceSequence(std::uint32_t index, std::uint32_t generation, Microseconds deltaUs) {
  Slot& q = *m_Slots[index];
  if (!TargetAlive(q)) {
    Free(index, false);
    return;
  }
  if (!q.laidOut) LayOut(q);
  Microseconds budgetUs = deltaUs;
  if (q.elapsedUs < q.delayUs) {
    // With 0.1 s of delay left, a step of 0.3 s leaves 0.2 s to play.
    const Microseconds waitUs = std::min(budgetUs, q.delayUs - q.elapsedUs);
    q.elapsedUs += waitUs;
    budgetUs -= waitUs;
    if (q.elapsedUs < q.delayUs) return;
  }
  for (;;) {
    const Microseconds atUs = std::max<Microseconds>(q.passUs, 0);
    const Microseconds toUs = std::min(atUs + budgetUs, q.durationUs);
    budgetUs -= toUs - atUs;
    // Gets passUs itself and not atUs, because the -1 is what lets steps at 0 play.
    if (!PlayPass(index, generation, q.passUs, toUs, PassIsForward(q), true)) return;
    q.passUs = toUs;
    // Short of the end means that the time is used up.
    if (toUs < q.durationUs) return;

    ++q.passesDone;
    // Without the test for no length, an endless sequence of 0 s would keep this loop running
    // forever, as its passes use up no time.
    if ((q.loops > 0 && q.passesDone >= q.loops) || q.durationUs == 0) {
      Finish(index, true);
      return;
    }
    if (q.loopType == LoopType::Yoyo) {
      q.passUs = 0;  // the turning point was played by the pass that reached it
    } else {
      if (!Rewind(index, generation)) return;
      q.passUs = -1;  // a restart plays what is at 0 again
    }
  }
}

// --- ending ---

void Tweens::KillSlot(std::uint32_t index, std::uint32_t generation) {
  if (FindAny(index, generation)) Free(index, false);
}

// Sequences have steps to play out and tweens have one value to set, so each kind is completed its
// own way.
void Tweens::CompleteSlot(std::uint32_t index, std::uint32_t generation) {
  const Slot* s = FindAny(index, generation);
  if (!s) return;
  if (s->kind == Kind::Sequence) {
    CompleteSequence(index, generation);
  } else {
    CompleteTween(index, generation);
  }
}

void Tweens::CompleteTween(std::uint32_t index, std::uint32_t generation) {
  Slot& s = *m_Slots[index];
  if (!TargetAlive(s)) {
    Free(index, false);
    return;
  }
  // The start is needed even for a jump to the end: a yoyo of two loops ends on it, and
  // Incremental adds to it.
  if (!s.started && !Capture(index, generation)) return;
  const int loops = EffectiveLoops(s);
  // Three Incremental loops from 0 to 10 complete in loop 2 at fraction 1, which gives 30.
  std::int64_t loop = loops > 0 ? loops - 1 : 0;
  if (loops < 0 && s.durationUs > 0) {
    // An endless tween has no last loop, so the current one is used: 2.4 s into loops of 1 s is
    // loop 2.
    loop = std::max<Microseconds>(s.elapsedUs - s.delayUs, 0) / s.durationUs;
  }
  if (!SetValue(index, generation, loop, 1.f)) return;
  Finish(index, true);
}

void Tweens::CompleteSequence(std::uint32_t index, std::uint32_t generation) {
  Slot& q = *m_Slots[index];
  if (!TargetAlive(q)) {
    Free(index, false);
    return;
  }
  if (!q.laidOut) LayOut(q);
  // Skips what is left of the delay.
  q.elapsedUs = std::max(q.elapsedUs, q.delayUs);
  // Read before passesDone goes up, which would turn the direction round.
  const bool forward = PassIsForward(q);
  if (!PlayPass(index, generation, q.passUs, q.durationUs, forward, true)) return;
  q.passUs = q.durationUs;
  ++q.passesDone;
  // A yoyo whose last pass runs the other way: put everything where that pass leaves it,
  // silently (every callback has had its one call).
  if (q.loopType == LoopType::Yoyo && q.loops > 0) {
    // Passes count from 0, so an odd number of loops ends on a forward one. With two loops
    // completed during the first, a silent backward pass then takes the tweens back to their
    // starts.
    const bool lastForward = q.loops % 2 == 1;
    if (lastForward != forward &&
        !PlayPass(index, generation, -1, q.durationUs, lastForward, false))
      return;
  }
  Finish(index, true);
}

// The callback is taken out first because Free clears it along with the other functions.
void Tweens::Finish(std::uint32_t index, bool completed) {
  std::function<void()> callback;
  if (completed) callback = std::move(m_Slots[index]->onComplete);
  Free(index, completed);
  // After the slot is free: the callback may make a tween that reuses it.
  if (callback) Guarded("a tween's OnComplete", callback);
}

// Ends one life of a slot. Its outcome is recorded and its generation raised before anything
// captured is destroyed, so code run by those destructors already sees it as ended.
void Tweens::Free(std::uint32_t index, bool completed) {
  Slot& s = *m_Slots[index];
  // Stops a second Free of the same life, which would put the index into the ring twice.
  if (!s.live) return;
  s.live = false;
  s.outcomes = (s.outcomes << 1) | (completed ? 1u : 0u);
  ++s.generation;
  --m_LiveCount;
  // Release what the functions captured now, while the slot is neither playing nor free to be
  // reused: destructors that call back in find nothing here.
  s.onComplete = nullptr;
  s.access = std::monostate{};
  if (s.kind == Kind::Sequence) {
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
      const Step& step = s.steps[i];
      if (step.kind == Step::Kind::Tween && Find(step.index, step.generation, false)) {
        // The tweens take on the outcome of their sequence, but their OnComplete is not called
        // here.
        Free(step.index, completed);
      }
    }
    s.steps.clear();
    if (s.steps.capacity() > 0) {
      // The emptied storage keeps its capacity, and Make hands it to a later sequence.
      m_SpareSteps.push_back(std::move(s.steps));
      s.steps = {};
    }
  }
  s.id.clear();
  s.hasIntId = false;
  s.transform = nullptr;
  s.target = Handle{};
  PushFree(index);
}

// Ends the playing slots that `match` accepts and returns how many it ended itself; tweens that go
// with their sequence are not included.
template <class Match>
int Tweens::EndMatching(const Match& match, bool complete) {
  if (m_LiveCount == 0) return 0;
  // Only what was playing when the call began: a callback that starts a new tween on the same
  // target must not have it ended by the same call (or completing would never stop).
  const std::uint64_t newest = m_LastSerial;
  int count = 0;
  // Sequences first: ending one ends the tweens in it, which are then not counted again.
  for (const bool sequences : {true, false}) {
    // The size is read again each round, since callbacks may add slots while this runs.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
      const Slot& s = *m_Slots[i];
      if (!s.live || s.serial > newest || (s.kind == Kind::Sequence) != sequences) continue;
      if (!match(s)) continue;
      ++count;
      if (complete) {
        CompleteSlot(i, s.generation);
      } else {
        Free(i, false);
      }
    }
  }
  return count;
}

// Matches the tween's own target, so a tween inside a sequence can be ended here while the
// sequence plays on.
int Tweens::Kill(const Identity& target, bool complete) {
  const Handle handle = target.GetHandle();
  return EndMatching([handle](const Slot& s) { return s.target == handle; }, complete);
}

int Tweens::Complete(const Identity& target) {
  return Kill(target, true);
}

int Tweens::KillById(std::string_view id, bool complete) {
  // Slots without a name hold an empty one, so an empty id would match all of them.
  if (id.empty()) return 0;
  return EndMatching([id](const Slot& s) { return s.id == id; }, complete);
}

int Tweens::KillById(int id, bool complete) {
  // The flag keeps an id of 0 from matching slots that were given no number.
  return EndMatching([id](const Slot& s) { return s.hasIntId && s.intId == id; }, complete);
}

int Tweens::CompleteById(std::string_view id) {
  return KillById(id, true);
}

int Tweens::CompleteById(int id) {
  return KillById(id, true);
}

void Tweens::KillAll() {
  EndMatching([](const Slot&) { return true; }, false);
}

// Ends what belongs to the target without completing it, so no OnComplete runs for an object that
// is going.
void Tweens::Drop(const Identity& target) {
  Kill(target, false);
}

// --- the frame step ---

void Tweens::CompactActive() {
  // Entries are plain numbers: erasing them runs no game code.
  std::erase_if(m_Active, [this](const ActiveEntry& e) {
    const Slot* s = FindAny(e.index, e.generation);
    // A tween does not leave its sequence while it lives, so its entry can go for good.
    return !s || s->inSequence;
  });
}

void Tweens::Update(const Clock& clock) {
  if (m_Updating) {
    Log::Error("Tweens::Update was called from inside a tween's own code");
    return;
  }
  // The pointer is kept after the call, as Make reads the frame number through it, so the clock
  // must outlive the making of further tweens.
  m_Clock = &clock;
  m_Updating = true;
  const std::int64_t frame = clock.FrameCount();
  // Only what is listed now: tweens made by callbacks below are appended and wait a frame.
  const std::size_t count = m_Active.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because a tween made by game code may grow the list and move its entries.
    const ActiveEntry entry = m_Active[i];
    const Slot* s = FindAny(entry.index, entry.generation);
    if (!s || s->inSequence) continue;
    // A sequence's own flag chooses the clock for all that is in it.
    Microseconds deltaUs = s->unscaled ? clock.UnscaledDeltaUs() : clock.DeltaUs();
    if (s->madeInFrame == frame) deltaUs = 0;  // made during this frame: it starts, time waits
    if (s->kind == Kind::Sequence) {
      AdvanceSequence(entry.index, entry.generation, deltaUs);
    } else {
      AdvanceTween(entry.index, entry.generation, deltaUs);
    }
  }
  m_Updating = false;
  // Only after the walk, which relies on positions in the list staying put.
  CompactActive();
}

}  // namespace engine
