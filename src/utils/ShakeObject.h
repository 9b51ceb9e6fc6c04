// Jitters its object around a rest position for a while, the jitter's strength following an
// intensity curve over the shake's normalised time.
//
//   state     what happens
//   resting   nothing; Shake(d) records the rest position and starts jittering
//   shaking   every _shakeFrequency s (scaled time, the first step at once) the object jumps to
//             rest + a random point in the unit sphere x _shakeAmount x curve(t), t = elapsed / d
//   t > 1     the object is put back exactly at rest and the steps stop
//
// A Shake during a shake restarts the clock and keeps the first rest position. In a development
// build the A key shakes for 3 s.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

class ShakeObject : public engine::Component {
 public:
  float _shakeAmount = 0.2f;       // largest displacement, local units
  float _shakeFrequency = 0.05f;   // seconds between two jitter steps
  engine::Curve _shakeCurve{{0.f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}};  // intensity 0..1 over t
  bool _FreezeX = false;
  bool _FreezeY = false;
  bool _FreezeZ = false;

  float ShakeAmount() const { return _shakeAmount; }
  float ShakeFrequency() const { return _shakeFrequency; }
  const engine::Curve& ShakeCurve() const { return _shakeCurve; }

  void Init(float shakeAmount, float shakeFrequency, const engine::Curve& shakeCurve);
  // Starts (or restarts) a shake of `duration` seconds of scaled time.
  void Shake(float duration);
  // Lengthens the current shake.
  void AddDuration(float value) { _duration += value; }
  bool IsShaking() const;
  // Back to the rest position recorded by the last Shake (zero if there was none), no more steps.
  void CancelShake();

  float Duration() const { return _duration; }
  const glm::vec3& RestPosition() const { return _startLocalPos; }

 protected:
  void OnFrame() override;

 private:
  void JitterStep();

  float _duration = 0.f;
  double _startTime = 0.0;  // scaled game time at the last Shake
  glm::vec3 _startLocalPos{0.f};
};
