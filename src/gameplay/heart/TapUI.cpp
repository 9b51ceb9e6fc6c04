/*
 * Ends a marker in one of two ways, each starting tweens that run side by side and then scheduling
 * the object's removal, so neither call waits for its animation.
 */
#include "gameplay/heart/TapUI.h"

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"

void TapUI::End() {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  for (const engine::Ref<engine::Image>& image : Images)
    if (image) engine::ImageAlphaTo(tweens, *image, 0.f, 1.f);
  if (Images.size() > 1) {
    if (engine::Image* burst = Images[1].Get()) {
      tweens.LocalScaleTo(burst->GetTransform(), MaxScale, Duration);
      engine::ImageColorTo(tweens, *burst, engine::Color::White(), 0.1f)
          .SetEase(engine::Ease::InCubic);
    }
  }
  FadeText();
  DestroyLater();
}

void TapUI::EndFail() {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  for (const engine::Ref<engine::Image>& image : Images) {
    if (!image) continue;
    engine::ImageAlphaTo(tweens, *image, 0.f, 1.f);
    tweens.LocalScaleTo(image->GetTransform(), 0.f, Duration);
  }
  FadeText();
  DestroyLater();
}

void TapUI::FadeText() {
  if (engine::Label* text = Text.Get())
    engine::LabelAlphaTo(engine::Host::Current().Tweens(), *text, 0.f, 0.2f);
}

void TapUI::DestroyLater() {
  // Duration also times the scaling, but the image fades take a fixed second, so a Duration of 0.5
  // removes the marker with its fade unfinished.
  engine::Schedule(*this, "Destroy", Duration, [this] { engine::Destroy(Object()); });
}
