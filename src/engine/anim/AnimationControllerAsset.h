// A controller asset: the states an AnimationController can be in, each playing one clip, and the
// transitions between them. Plain data, written in code by scene builders.
//
// Every field has a default, so leave out what is not needed; designated initialisers read best:
//   {.from = "Lying", .to = "Revive", .conditions = {AnimationCondition::OnTrigger("revive")}}
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Clip.h"

namespace engine {

struct AnimationState {
  std::string name{};
  Clip clip{};
  float speed = 1.f;  // clip seconds per second; negative counts as 0
  bool loop = false;
};

// One condition of a transition on a named parameter of the controller.
struct AnimationCondition {
  enum class Kind {
    Trigger,    // set by SetTrigger; consumed when a transition it belongs to fires
    BoolTrue,   // SetBool(name, true)
    BoolFalse,  // SetBool(name, false), or never set
  };
  Kind kind = Kind::Trigger;
  std::string parameter{};

  static AnimationCondition OnTrigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
  static AnimationCondition IfTrue(std::string name) { return {Kind::BoolTrue, std::move(name)}; }
  static AnimationCondition IfFalse(std::string name) { return {Kind::BoolFalse, std::move(name)}; }
};

struct AnimationTransition {
  std::string from{};  // a state's name; empty: from any state but `to` itself
  std::string to{};
  // All must hold. No conditions and no exit time: it fires at once.
  std::vector<AnimationCondition> conditions{};
  // Normalised time of the state (1 = one play of its clip; it keeps counting past 1 while a
  // looping clip goes round) from which the transition may fire.
  std::optional<float> exitTime{};
  // Kept for assets that ask for a cross-fade; states cut over at once for now.
  float blendSeconds = 0.f;
};

struct AnimationControllerAsset {
  std::vector<AnimationState> states{};
  std::vector<AnimationTransition> transitions{};
  std::string defaultState{};  // empty: the first state
};

}  // namespace engine
