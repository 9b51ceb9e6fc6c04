// The end card: a full-screen overlay on its own panel that blurs the 3D view, fades every other
// UI panel out and brings in a background tint, an optional first image, an icon and a
// call-to-action banner, then starts an authored animation. Only the E key starts it (a
// development aid); no game logic does.
//
//   time after the start (defaults, no first image)   what happens
//   0 .. _fadeDuration (0.6)                          the card's group fades in
//   0 .. _fadeDuration / 2 (0.3)                      every other group alpha fades out
//   0 .. _blurDuration (1)                            the blur grows from its size at rest to 7
//   _iconScaleDelay (0.1) .. + 0.5                    the icon grows from 0
//   _CTAScaleDelay (0.2) .. + 0.5                     the banner grows from 0
//   _fadeBackgroundDelay (0.6) .. + 0.2               the tint fades in to alpha 0.3
//   _animatorDelay (2)                                the animation controller is enabled
// With _showFirstImage the first image grows at _firstImageScaleDelay, shrinks away again by
// _firstImageScaleDelay + _firstImageDuration, and the icon and banner wait _firstImageDuration
// longer.
//
// The blur: the engine draws the blur of the main camera's object, so the card's volume is the
// Blur found there at creation (else one on the card's own object or below, for scenes without a
// camera). Enabling that component is enabling the volume; its settings are the profile, and
// the card writes its blur size into them every frame once started. A blur size is a sample
// spread at full resolution, so it is divided by the volume's downsample factor.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/Blur.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"

class EndGameCTA : public MonoSingleton<EndGameCTA> {
 public:
  // Scene data. The curves must outlive the card's tweens, which they do as fields of the card
  // (its rectangles live on its own panel). They default to a plain rise from 0 to 1.
  float _fadeDuration = 0.6f;
  bool _showFirstImage = false;
  float _firstImageScaleDuration = 0.2f;
  float _firstImageScaleDelay = 0.2f;
  engine::Curve _firstImageScaleCurve = LinearRise();
  float _firstImageDuration = 2.f;  // forced to 0 at creation without a first image
  engine::Ref<engine::LayoutRectangle> _firstImage;
  engine::Ref<engine::AnimationController> _animator;  // disabled in the scene until started
  float _animatorDelay = 2.f;
  float _blurMinSize = 0.f;
  float _blurMaxSize = 7.f;
  float _blurDuration = 1.f;
  engine::Ref<engine::LayoutRectangle> _icon;
  float _iconScaleDuration = 0.5f;
  float _iconScaleDelay = 0.1f;
  engine::Curve _iconScaleCurve = LinearRise();
  engine::Ref<engine::LayoutRectangle> _CTA;
  float _CTAScaleDuration = 0.5f;
  float _CTAScaleDelay = 0.2f;
  engine::Curve _CTAScaleCurve = LinearRise();
  engine::Ref<engine::Image> _background;
  float _fadeBackgroundDuration = 0.2f;
  float _fadeBackgroundDelay = 0.6f;
  float _backgroundMaxAlpha = 0.3f;

  // Shows the card. The E key calls it once; a direct call plays the card again.
  void StartCTAScreen();

  bool Started() const { return _started; }
  float BlurSize() const { return _blurSize; }
  // The blur component the card drives, or null when it found none.
  engine::Blur* Volume() const { return _postProcessVolume.Get(); }

  // (0, 0) to (1, 1) in a straight line.
  static engine::Curve LinearRise();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void StartAnimator();
  void WriteBlurSize();

  engine::Ref<engine::GroupAlpha> _group;
  engine::Ref<engine::Blur> _postProcessVolume;  // volume and profile in one
  float _blurSize = 0.f;
  bool _started = false;
};
