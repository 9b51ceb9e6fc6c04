/*
 * Compiles a controller asset into index-based tables once, then steps one state through them each
 * frame. The constructor turns names into indices and seconds into microseconds; the result is
 * shared and constant, while parameter values, current state, time and bindings belong to each
 * controller. OnFrame picks a transition, advances the time, raises the events passed and poses
 * the objects, in that order. Event handlers may switch state in the middle of this, which the
 * count of entries reveals. Bindings are one flat list, so building and reading it must visit the
 * tracks in the same order.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <optional>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A frame that goes round a looping clip more often than this raises only the last rounds'
// events: a hitch must not turn into thousands of footstep sounds.
constexpr Microseconds kMaxRoundsPerFrame = 16;

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// The asset beside its compiled form; states here and asset.states share their indices.
struct AnimationController::Prepared {
  struct State {
    Microseconds lengthUs = 0;
    std::vector<Microseconds> eventUs;  // the clip's events, in order
    float speed = 1.f;
    // Where this state's tracks begin in m_Bindings: if state 0 has 3 tracks, state 1 begins at 3.
    int firstBinding = 0;
  };
  struct Condition {
    int parameter;
    AnimationCondition::Kind kind;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
  };
  struct Parameter {
    std::string name;
    bool trigger;
  };

  AnimationControllerAsset asset;
  std::vector<State> states;
  std::vector<Transition> transitions;  // from-any-state ones first
  std::vector<Parameter> parameters;
  int defaultState = -1;
  int bindingCount = 0;
};

AnimationController::AnimationController(AnimationControllerAsset asset) {
  auto prepared = std::make_shared<Prepared>();
  Prepared& p = *prepared;
  p.asset = std::move(asset);

  // With duplicate names the first state wins; -1 means there is none.
  const auto stateIndex = [&p](std::string_view name) {
    for (std::size_t i = 0; i < p.asset.states.size(); ++i) {
      if (p.asset.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };

  for (AnimationState& s : p.asset.states) {
    // Sorted before the times are copied, so that eventUs[i] stays the time of clip.events[i] and
    // RaiseEvents can stop at the first event past the end.
    s.clip.SortByTime();
    Prepared::State& state = p.states.emplace_back();
    state.lengthUs = ToMicroseconds(s.clip.Length());
    for (const ClipEvent& e : s.clip.events)
      state.eventUs.push_back(ToMicroseconds(e.time));
    // Held at 0 or above so that time never runs backwards; RaiseEvents looks only at the span
    // from the old time up to the new one.
    state.speed = std::max(0.f, s.speed);
    state.firstBinding = p.bindingCount;
    const Clip& c = s.clip;
    // Counts the same five track kinds that ResolveBindings binds and ApplyPose walks; a new kind
    // has to be added in all three.
    p.bindingCount += static_cast<int>(c.positions.size() + c.rotations.size() + c.scales.size() +
                                       c.alphas.size() + c.colors.size());
  }

  // From-any-state transitions first, then the rest, each in the order written.
  for (const bool anyState : {true, false}) {
    for (const AnimationTransition& t : p.asset.transitions) {
      if (t.from.empty() != anyState) continue;
      const int from = anyState ? -1 : stateIndex(t.from);
      const int to = stateIndex(t.to);
      if ((!anyState && from < 0) || to < 0) {
        Log::Warning("animation controller: the transition from " +
                     (anyState ? std::string("any state") : t.from) + " to " + t.to +
                     " names a state the asset does not have; it is dropped");
        // Skipped before its conditions are read, so a parameter named only by dropped transitions
        // stays unknown to SetTrigger and SetBool.
        continue;
      }
      Prepared::Transition& out = p.transitions.emplace_back();
      out.from = from;
      out.to = to;
      out.exitTime = t.exitTime;
      for (const AnimationCondition& c : t.conditions) {
        // BoolTrue and BoolFalse share one bool parameter; the first use met, with from-any-state
        // transitions ahead, fixes whether a name is a trigger.
        const bool trigger = c.kind == AnimationCondition::Kind::Trigger;
        auto found =
            std::find_if(p.parameters.begin(), p.parameters.end(),
                         [&c](const Prepared::Parameter& q) { return q.name == c.parameter; });
        if (found == p.parameters.end()) {
          p.parameters.push_back({c.parameter, trigger});
          found = p.parameters.end() - 1;
        } else if (found->trigger != trigger) {
          Log::Warning("animation controller: " + c.parameter +
                       " is used both as a trigger and as a bool; it stays a " +
                       (found->trigger ? "trigger" : "bool"));
        }
        // Stored as an index, since the parameter list may still grow and move its elements.
        out.conditions.push_back({static_cast<int>(found - p.parameters.begin()), c.kind});
      }
    }
  }

  if (!p.asset.states.empty()) {
    p.defaultState = p.asset.defaultState.empty() ? 0 : stateIndex(p.asset.defaultState);
    if (p.defaultState < 0) {
      Log::Warning("animation controller: no default state named " + p.asset.defaultState +
                   "; starting in " + p.asset.states.front().name);
      p.defaultState = 0;
    }
  }

  m_Values.assign(p.parameters.size(), 0);
  // Set without Enter: m_Fresh already starts out true, so an event at 0 is still raised on the
  // first frame.
  m_State = p.defaultState;
  m_Prepared = std::move(prepared);
}

int AnimationController::FindParameter(std::string_view name, bool trigger, const char* use) const {
  const auto& parameters = m_Prepared->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name != name) continue;
    if (parameters[i].trigger == trigger) return static_cast<int>(i);
    // Each name is listed once, so a match of the wrong kind ends the search.
    break;
  }
  Log::Warning("animation controller on " + Name() + ": " + use + " " + std::string(name) +
               ": no " + (trigger ? "trigger" : "bool") + " of that name");
  return -1;
}

void AnimationController::SetTrigger(std::string_view name) {
  if (const int i = FindParameter(name, true, "SetTrigger"); i >= 0) m_Values[i] = 1;
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (const int i = FindParameter(name, true, "ResetTrigger"); i >= 0) m_Values[i] = 0;
}

void AnimationController::SetBool(std::string_view name, bool value) {
  if (const int i = FindParameter(name, false, "SetBool"); i >= 0) m_Values[i] = value ? 1 : 0;
}

bool AnimationController::GetBool(std::string_view name) const {
  const int i = FindParameter(name, false, "GetBool");
  return i >= 0 && m_Values[i] != 0;
}

bool AnimationController::Play(std::string_view stateName) {
  const auto& states = m_Prepared->asset.states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) {
      Enter(static_cast<int>(i));
      return true;
    }
  }
  Log::Warning("animation controller on " + Name() + ": Play " + std::string(stateName) +
               ": no state of that name");
  return false;
}

const std::string& AnimationController::CurrentStateName() const {
  return m_State < 0 ? EmptyName() : m_Prepared->asset.states[m_State].name;
}

// Keeps growing past 1 even for a clip that does not loop, as m_TimeUs is never capped: 5 s into a
// 2 s clip gives 2.5.
double AnimationController::NormalizedTime() const {
  if (m_State < 0) return 0.0;
  const Microseconds length = m_Prepared->states[m_State].lengthUs;
  // A clip of no length is at its end as soon as it starts.
  return length > 0 ? static_cast<double>(m_TimeUs) / static_cast<double>(length) : 1.0;
}

// Transitions and Play both switch through here. The count goes up even when the same state is
// entered again, which comparing m_State would miss.
void AnimationController::Enter(int state) {
  m_State = state;
  m_TimeUs = 0;
  m_Fresh = true;
  ++m_Entries;
}

void AnimationController::OnFirstFrame() {
  if (!m_BindingsResolved) ResolveBindings();
}

void AnimationController::OnFrame() {
  if (m_State < 0) return;
  const Clock& clock = Host::Current().Time();
  const Microseconds deltaUs = unscaled ? clock.UnscaledDeltaUs() : clock.DeltaUs();

  TryTransition();
  // Looked up after TryTransition, which may have changed m_State; a state just entered gets this
  // frame's whole delta.
  const Prepared::State& state = m_Prepared->states[m_State];
  const Microseconds from = m_TimeUs;
  const bool includeFrom = m_Fresh;
  // Cleared before the events are raised: if a handler calls Play, Enter sets it again and the new
  // clip's event at 0 is kept for the next frame.
  m_Fresh = false;
  // Rounded to whole microseconds: 16667 at speed 0.5 is 8333.5 and becomes 8334.
  m_TimeUs += std::llround(static_cast<double>(deltaUs) * state.speed);

  const std::uint32_t entries = m_Entries;
  RaiseEvents(from, m_TimeUs, includeFrom);
  // A handler switched state: the new clip starts on the next frame.
  if (m_Entries != entries) return;
  ApplyPose();
}

bool AnimationController::TryTransition() {
  using Kind = AnimationCondition::Kind;
  for (const Prepared::Transition& t : m_Prepared->transitions) {
    // A from-any-state transition is passed over when its target is already current; otherwise a
    // bool that stays true would restart the clip every frame.
    if (t.from >= 0 ? t.from != m_State : t.to == m_State) continue;
    if (t.exitTime) {
      const Microseconds length = m_Prepared->states[m_State].lengthUs;
      // Measured on the time before this frame's advance: an exit time of 0.5 on a 2 s clip opens
      // at 1000000 microseconds.
      if (m_TimeUs < std::llround(static_cast<double>(*t.exitTime) * static_cast<double>(length)))
        continue;
    }
    bool holds = true;
    for (const Prepared::Condition& c : t.conditions) {
      const bool value = m_Values[c.parameter] != 0;
      if (c.kind == Kind::BoolFalse ? value : !value) {
        holds = false;
        break;
      }
    }
    if (!holds) continue;
    // Triggers are consumed only once every condition holds, so a transition that fails halfway
    // leaves them set for a later one.
    for (const Prepared::Condition& c : t.conditions) {
      if (c.kind == Kind::Trigger) m_Values[c.parameter] = 0;
    }
    Enter(t.to);
    return true;
  }
  return false;
}

void AnimationController::RaiseEvents(Microseconds from, Microseconds to, bool includeFrom) {
  const AnimationState& asset = m_Prepared->asset.states[m_State];
  const Prepared::State& state = m_Prepared->states[m_State];
  const Microseconds length = state.lengthUs;
  const std::uint32_t entries = m_Entries;
  // The start is left out because the last frame already raised what lay on it; only a fresh entry
  // takes it in.
  const auto reached = [&](Microseconds at) {
    return (includeFrom ? at >= from : at > from) && at <= to;
  };

  const bool rounds = asset.loop && length > 0;
  const Microseconds lastRound = rounds ? to / length : 0;
  // A jump from round 0 to round 100 starts at 84, so rounds 84 to 100 are looked at.
  const Microseconds firstRound =
      rounds ? std::max(from / length, lastRound - kMaxRoundsPerFrame) : 0;
  // Starts in the round `from` lies in, whose later events may still be due. With a 1 s clip, an
  // event at 0.5 s and a step from 0.9 to 2.1 s, only 1.5 s falls inside.
  for (Microseconds round = firstRound; round <= lastRound; ++round) {
    for (std::size_t i = 0; i < state.eventUs.size(); ++i) {
      // Events past the end of the clip are never reached.
      if (state.eventUs[i] > length) break;
      if (!reached(round * length + state.eventUs[i])) continue;
      OnClipEvent.Notify(asset.clip.events[i].name);
      // A handler has switched state, so the remaining events belong to a clip that is no longer
      // playing.
      if (m_Entries != entries) return;
    }
  }
}

void AnimationController::ApplyPose() {
  if (!m_BindingsResolved) return;
  const Clip& clip = m_Prepared->asset.states[m_State].clip;
  const Prepared::State& state = m_Prepared->states[m_State];
  const bool loop = m_Prepared->asset.states[m_State].loop;
  // 2.5 s into a 1 s clip samples 0.5 s when looping and 1 s when not. The first case also keeps
  // the modulo from dividing by zero.
  const Microseconds clipUs = state.lengthUs <= 0 ? 0
                              : loop              ? m_TimeUs % state.lengthUs
                                                  : std::min(m_TimeUs, state.lengthUs);
  const float t = static_cast<float>(ToSeconds(clipUs));

  // The pointer moves on for every track, also one with no object or no keys; skipping a step
  // would hand all later tracks the wrong target.
  const Binding* binding = m_Bindings.data() + state.firstBinding;
  for (const auto& track : clip.positions) {
    SceneObject* o = (binding++)->object.Get();
    if (o && !track.keys.empty()) o->GetTransform().SetLocalPosition(SampleKeys(track.keys, t));
  }
  for (const auto& track : clip.rotations) {
    SceneObject* o = (binding++)->object.Get();
    if (o && !track.keys.empty()) o->GetTransform().SetLocalRotation(SampleKeys(track.keys, t));
  }
  for (const auto& track : clip.scales) {
    SceneObject* o = (binding++)->object.Get();
    if (o && !track.keys.empty()) o->GetTransform().SetLocalScale(SampleKeys(track.keys, t));
  }
  for (const auto& track : clip.alphas) {
    IAnimatedColor* c = (binding++)->color.Get();
    if (c && !track.keys.empty()) c->SetAnimatedAlpha(SampleKeys(track.keys, t));
  }
  for (const auto& track : clip.colors) {
    IAnimatedColor* c = (binding++)->color.Get();
    if (c && !track.keys.empty()) c->SetAnimatedColor(SampleKeys(track.keys, t));
  }
}

void AnimationController::ResolveBindings() {
  m_Bindings.clear();
  m_Bindings.reserve(static_cast<std::size_t>(m_Prepared->bindingCount));
  for (const AnimationState& state : m_Prepared->asset.states) {
    const auto bind = [&](const std::string& path, const char* what, bool colored) {
      SceneObject* target = path.empty() ? &Object() : Object().FindChild(path);
      // Added before the target is checked, so a missing object leaves an empty entry and the
      // tracks after it keep their places.
      Binding& binding = m_Bindings.emplace_back();
      if (!target) {
        Log::Warning("animation controller on " + Name() + ": state " + state.name + ": the " +
                     what + " track's object " + path + " is not below it; the track is skipped");
        return;
      }
      binding.object = target;
      if (!colored) return;
      binding.color = target->GetComponent<IAnimatedColor>();
      if (!binding.color) {
        Log::Warning("animation controller on " + Name() + ": state " + state.name + ": the " +
                     what + " track's object " + (path.empty() ? Name() : path) +
                     " has no IAnimatedColor to drive; the track is skipped");
      }
    };
    const Clip& c = state.clip;
    for (const auto& track : c.positions)
      bind(track.path, "position", false);
    for (const auto& track : c.rotations)
      bind(track.path, "rotation", false);
    for (const auto& track : c.scales)
      bind(track.path, "scale", false);
    for (const auto& track : c.alphas)
      bind(track.path, "alpha", true);
    for (const auto& track : c.colors)
      bind(track.path, "colour", true);
  }
  // Set even when some tracks found nothing, so the search and its warnings are not repeated.
  m_BindingsResolved = true;
}

}  // namespace engine
