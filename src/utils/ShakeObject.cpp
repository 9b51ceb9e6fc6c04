// The jitter runs as a call repeated by name, so it follows scaled time and dies with its owner.
#include "utils/ShakeObject.h"

#include <algorithm>

#include "engine/host/Host.h"
#include "engine/random/Random.h"

namespace {
constexpr const char* kJitter = "ShakeStep";
}

void ShakeObject::Init(float shakeAmount, float shakeFrequency, const engine::Curve& shakeCurve) {
  _shakeAmount = shakeAmount;
  _shakeFrequency = shakeFrequency;
  _shakeCurve = shakeCurve;
}

void ShakeObject::Shake(float duration) {
  _duration = duration;
  _startTime = engine::Time().Time();
  if (!IsShaking()) _startLocalPos = GetTransform().LocalPosition();
  engine::ScheduledCalls& calls = engine::Host::Current().Calls();
  calls.Cancel(*this, kJitter);
  calls.Repeat(*this, kJitter, 0.0, _shakeFrequency, [this] { JitterStep(); });
}

bool ShakeObject::IsShaking() const {
  return engine::IsScheduled(*this, kJitter);
}

void ShakeObject::CancelShake() {
  GetTransform().SetLocalPosition(_startLocalPos);
  engine::CancelScheduled(*this, kJitter);
}

void ShakeObject::JitterStep() {
  const double elapsed = engine::Time().Time() - _startTime;
  // A shake of no length (or a negative one) is over at its first step, never a division by 0.
  const double t = _duration > 0.f ? elapsed / _duration : 2.0;
  if (t > 1.0) {
    CancelShake();
    return;
  }
  const float strength =
      _shakeAmount * std::clamp(_shakeCurve.Evaluate(static_cast<float>(t)), 0.f, 1.f);
  glm::vec3 offset = engine::Random::Shared().InsideUnitSphere() * strength;
  if (_FreezeX) offset.x = 0.f;
  if (_FreezeY) offset.y = 0.f;
  if (_FreezeZ) offset.z = 0.f;
  GetTransform().SetLocalPosition(_startLocalPos + offset);
}

void ShakeObject::OnFrame() {
  if (engine::DevelopmentKeyDown("A")) Shake(3.f);
}
