/*
 * Brings up the end card over a blurred picture. OnCreate hides the pieces by scaling them to zero
 * and turns the blur off; StartCTAScreen then launches all the tweens together, and their delays
 * alone set the order in which things appear. The blur tween only changes `_blurSize`, which
 * OnFrame copies to the blur once `_started` is set.
 */
#include "gameplay/endcard/EndGameCTA.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"

namespace {

void ScaleToZero(engine::LayoutRectangle* rectangle) {
  if (rectangle) rectangle->GetTransform().SetLocalScale(glm::vec3(0.f));
}

// A blur on the main camera wins; one below the card is used only when the camera has none.
engine::Blur* FindVolume(const engine::SceneObject& card) {
  if (const engine::Camera* camera = engine::Camera::Main())
    if (auto* blur = camera->Object().GetComponent<engine::Blur>()) return blur;
  return card.GetComponentInChildren<engine::Blur>(true);
}

}  // namespace

engine::Curve EndGameCTA::LinearRise() {
  return engine::Curve{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
}

void EndGameCTA::OnCreate() {
  _group = GetComponent<engine::GroupAlpha>();
  _postProcessVolume = FindVolume(Object());
  _blurSize = _blurMinSize;
  if (engine::Blur* volume = _postProcessVolume.Get()) volume->SetEnabled(false);
  ScaleToZero(_icon.Get());
  ScaleToZero(_CTA.Get());
  ScaleToZero(_firstImage.Get());
  // The icon and the call to action add this duration to their delays, so zero lets them appear
  // without waiting for an image that isn't shown.
  if (!_showFirstImage) _firstImageDuration = 0.f;
}

void EndGameCTA::OnFrame() {
  if (engine::DevelopmentKeyDown("E") && !_started) StartCTAScreen();
  if (_started) WriteBlurSize();
}

void EndGameCTA::WriteBlurSize() {
  engine::Blur* volume = _postProcessVolume.Get();
  if (!volume) return;
  // Each downsample step halves the spread: a size of 4 at downsample 2 gives 4 / 4 = 1.
  volume->blurSpread = _blurSize / static_cast<float>(1 << volume->ClampedDownsample());
}

void EndGameCTA::StartCTAScreen() {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  engine::GroupAlpha* group = _group.Get();
  if (group) engine::FadeGroupAlpha(tweens, *group, 1.f, _fadeDuration);
  if (engine::LayoutRectangle* icon = _icon.Get())
    tweens.LocalScaleTo(icon->GetTransform(), 1.f, _iconScaleDuration)
        .SetEase(_iconScaleCurve)
        .SetDelay(_iconScaleDelay + _firstImageDuration);
  if (engine::LayoutRectangle* cta = _CTA.Get())
    tweens.LocalScaleTo(cta->GetTransform(), 1.f, _CTAScaleDuration)
        .SetEase(_CTAScaleCurve)
        .SetDelay(_CTAScaleDelay + _firstImageDuration);
  if (engine::Image* background = _background.Get())
    engine::ImageAlphaTo(tweens, *background, _backgroundMaxAlpha, _fadeBackgroundDuration)
        .SetDelay(_fadeBackgroundDelay);
  if (engine::LayoutRectangle* first = _firstImage.Get(); first && _showFirstImage) {
    tweens.LocalScaleTo(first->GetTransform(), 1.f, _firstImageScaleDuration)
        .SetDelay(_firstImageScaleDelay)
        .SetEase(_firstImageScaleCurve);
    // Starts early enough to be finished at delay + duration. With delay 0.2, duration 2 and scale
    // duration 0.3, the image grows from 0.2 to 0.5 and shrinks from 1.9 to 2.2. The duration must
    // be at least twice the scale duration, or the two tweens overlap.
    tweens.LocalScaleTo(first->GetTransform(), 0.f, _firstImageScaleDuration)
        .SetDelay(_firstImageScaleDelay + _firstImageDuration - _firstImageScaleDuration);
  }
  tweens.FloatTo(
      *this, [this] { return _blurSize; }, [this](float v) { _blurSize = v; }, _blurMaxSize,
      _blurDuration);
  if (engine::Blur* volume = _postProcessVolume.Get()) volume->SetEnabled(true);
  // Our canvases always draw over the picture as screen overlays: nothing to switch here. The
  // card's own canvas sorts above the others.

  std::vector<engine::GroupAlpha*> groups;
  // The other groups fade out in half the time the card takes to fade in. The card's own group is
  // left out, as this fade would work against its fade to 1; without a group on the card, every
  // group found is faded.
  engine::Host::Current().Scenes().FindAll(groups);
  for (engine::GroupAlpha* other : groups)
    if (other != group) engine::FadeGroupAlpha(tweens, *other, 0.f, _fadeDuration * 0.5f);

  _started = true;
  // Counted from the start of the card: unlike the icon's delay, it doesn't include
  // `_firstImageDuration`.
  engine::Schedule(*this, "StartAnimator", _animatorDelay, [this] { StartAnimator(); });
}

void EndGameCTA::StartAnimator() {
  if (engine::AnimationController* animator = _animator.Get()) animator->SetEnabled(true);
}
