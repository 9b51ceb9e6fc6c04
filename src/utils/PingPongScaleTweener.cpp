/*
 * Chains scale tweens through their completion callbacks: each half names the method that starts
 * the other, and _started decides whether that call is made.
 */
#include "utils/PingPongScaleTweener.h"

#include "engine/host/Host.h"
#include "engine/scene/Transform.h"

void PingPongScaleTweener::Init(const glm::vec3& from, const glm::vec3& to, float duration,
                                const engine::Curve& curve) {
  _from = from;
  _to = to;
  _duration = duration;
  Curve = curve;
}

void PingPongScaleTweener::OnCreate() {
  if (_playOnAwake) StartTween(-1);
}

void PingPongScaleTweener::StartTween(int repeat) {
  _repeat = repeat;
  // Set before the first ping, because a repeat of 0 clears it again in there.
  _started = true;
  TweenPing();
}

void PingPongScaleTweener::Stop(bool instant) {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  tweens.Kill(*this);
  tweens.Kill(Object());
  // Cleared before the last pong, whose completion then starts no ping.
  _started = false;
  if (instant) {
    GetTransform().SetLocalScale(_from);
  } else {
    TweenPong();
  }
}

void PingPongScaleTweener::TweenPing() {
  if (_repeat == 0) {
    _started = false;
    return;
  }
  // Counted as a ping starts: a repeat of 2 becomes 1, then 0, and the third call ends the
  // pulsing. A negative count is left as it is, so it never runs out.
  if (_repeat > 0) --_repeat;
  TweenScale(_to, &PingPongScaleTweener::TweenPong);
}

void PingPongScaleTweener::TweenPong() {
  TweenScale(_from, &PingPongScaleTweener::TweenPing);
}

void PingPongScaleTweener::TweenScale(const glm::vec3& to, void (PingPongScaleTweener::*next)()) {
  engine::Transform& t = GetTransform();
  engine::Tween tween = engine::Host::Current().Tweens().Vec3To(
      *this, [&t] { return t.LocalScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); }, to,
      _duration);
  tween.SetEase(Curve).OnComplete([this, next] {
    if (_started) (this->*next)();
  });
}
