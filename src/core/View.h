// The base of every full-screen view: it fades its group alpha in or out and takes input only
// while it is displayed. T is the view class itself, so each view is a scene singleton.
//
//   state        alpha   input   leaves by
//   hidden       0       no      Show: fade in (instant: displayed at once)
//   fading in    0 → 1   as before the fade   time, or Show/Hide (the fade snaps to its end first)
//   displayed    1       yes     Hide: fade out
//   fading out   1 → 0   as before the fade   time, or Show/Hide
//
// A fade that starts part-way takes the part of the full time that is left. The alpha of a frame
// is computed from the time measured at the frame before, on the scaled game clock, so fades stand
// still at time scale 0.
#pragma once

#include <algorithm>

#include "core/IView.h"
#include "core/MonoSingleton.h"
#include "engine/host/Host.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GroupAlpha.h"

template <class T>
class View : public MonoSingleton<T>, public virtual IView {
 public:
  engine::Ref<engine::GroupAlpha> m_ViewGroup;
  float m_FadeInTime = 0.2f;
  float m_FadeOutTime = 0.2f;

  void Init() override {
    if (engine::GroupAlpha* group = m_ViewGroup.Get()) {
      group->alpha = 0.f;
      group->interactable = false;
      group->blocksInput = false;
    }
    m_IsDisplayed = false;
    m_IsFading = false;
  }

  void Show(bool _IsInstant) override {
    if (m_IsFading || !m_IsDisplayed) Fade(true, _IsInstant);
  }

  void Hide(bool _IsInstant) override {
    if (m_IsFading || m_IsDisplayed) Fade(false, _IsInstant);
  }

  bool IsDisplayed() const { return m_IsDisplayed; }
  bool IsFading() const { return m_IsFading; }

 protected:
  virtual void OnFadeComplete(bool _InOrOut) = 0;

  // The fade; views that add per-frame work call this too.
  void OnFrame() override {
    if (!m_IsFading) return;
    if (m_SpentTime < m_Duration) {
      const float t = std::clamp(m_SpentTime / m_Duration, 0.f, 1.f);
      SetAlpha(m_StartAlpha + (m_EndAlpha - m_StartAlpha) * t);
      m_SpentTime = static_cast<float>(engine::Time().Time() - m_StartTime);
    } else {
      EndFade(m_InOrOut);
      OnFadeComplete(m_InOrOut);
    }
  }

  bool m_IsDisplayed = false;
  bool m_IsFading = false;
  bool m_InOrOut = false;
  double m_StartTime = 0.0;  // double: a float clock loses precision over a long session
  float m_SpentTime = 0.f;
  float m_StartAlpha = 0.f;
  float m_EndAlpha = 0.f;
  float m_Duration = 0.f;

 private:
  void Fade(bool _InOrOut, bool _IsInstant) {
    if (m_IsFading) EndFade(!m_IsDisplayed);
    if (_IsInstant) {
      EndFade(_InOrOut);
    } else {
      StartFade(_InOrOut);
    }
  }

  void StartFade(bool _InOrOut) {
    m_InOrOut = _InOrOut;
    m_IsFading = true;
    m_StartTime = engine::Time().Time();
    m_SpentTime = 0.f;
    m_StartAlpha = Alpha();
    m_EndAlpha = _InOrOut ? 1.f : 0.f;
    m_Duration = _InOrOut ? (1.f - m_StartAlpha) * m_FadeInTime : m_StartAlpha * m_FadeOutTime;
  }

  void EndFade(bool _InOrOut) {
    m_IsFading = false;
    if (engine::GroupAlpha* group = m_ViewGroup.Get()) {
      group->alpha = _InOrOut ? 1.f : 0.f;
      group->interactable = _InOrOut;
      group->blocksInput = _InOrOut;
    }
    m_IsDisplayed = _InOrOut;
  }

  float Alpha() const {
    const engine::GroupAlpha* group = m_ViewGroup.Get();
    return group ? group->alpha : 0.f;
  }
  void SetAlpha(float alpha) {
    if (engine::GroupAlpha* group = m_ViewGroup.Get()) group->alpha = alpha;
  }
};
