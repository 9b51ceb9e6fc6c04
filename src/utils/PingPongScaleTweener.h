// Pulses its object's scale from _from to _to and back, a given number of times or forever.
//
//   state     what happens
//   idle      nothing (StartTween(0) stays here)
//   pulsing   ping (to _to over _duration) and pong (back to _from) chain into each other; each
//             ping uses up one of _repeat, and a ping with none left ends the pulsing at _from
//   stopping  Stop(false): one last pong back to _from, no chaining
//
// Both halves are eased by Curve. The tweens belong to this component, so they end with it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

class PingPongScaleTweener : public engine::Component {
 public:
  bool _playOnAwake = false;  // pulse forever from creation on
  glm::vec3 _from{0.f};       // rest scale
  glm::vec3 _to{0.f};         // pulse scale
  float _duration = 0.f;      // seconds of one half of a pulse
  engine::Curve Curve{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};

  float Duration() const { return _duration; }
  int Repeat() const { return _repeat; }
  bool Started() const { return _started; }

  void Init(const glm::vec3& from, const glm::vec3& to, float duration,
            const engine::Curve& curve);
  // `repeat` full pulses (-1: forever, 0: none).
  void StartTween(int repeat);
  // Ends the pulsing: at _from at once when `instant`, else after one last half back to it.
  void Stop(bool instant);

 protected:
  void OnCreate() override;

 private:
  void TweenPing();
  void TweenPong();
  void TweenScale(const glm::vec3& to, void (PingPongScaleTweener::*next)());

  int _repeat = -1;
  bool _started = false;
};
