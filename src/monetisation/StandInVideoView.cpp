/*
 * Draws the video's panel and animates it on unscaled time, so that it moves while the time scale
 * is 0. Show and Hide work through alpha and the input flags, not by deactivating the panel's
 * object. The countdown is fed in from outside through SetTime, while OnFrame moves the bars and
 * the disc by itself.
 */
#include "monetisation/StandInVideoView.h"

#include <cmath>
#include <string>

#include "engine/host/Host.h"

void StandInVideoView::OnCreate() {
  Hide();
}

void StandInVideoView::Show() {
  m_Shown = true;
  m_ShownAt = engine::Host::Current().Time().UnscaledTime();
  if (engine::GroupAlpha* group = Group.Get()) {
    group->alpha = 1.f;
    group->interactable = true;
    group->blocksInput = true;
  }
}

void StandInVideoView::Hide() {
  m_Shown = false;
  if (engine::GroupAlpha* group = Group.Get()) {
    group->alpha = 0.f;
    group->interactable = false;
    group->blocksInput = false;
  }
  if (engine::Button* close = CloseButton.Get()) close->Object().SetActive(false);
}

void StandInVideoView::SetTime(double remaining, double total, bool closable) {
  if (engine::Label* label = Countdown.Get()) {
    // Rounds up, so 4.2 s reads 5 and 0.1 s still reads 1. Taking off 1e-9 keeps a tiny rounding
    // error above 3 from reading 4.
    const int seconds = static_cast<int>(std::ceil(remaining - 1e-9));
    label->text = seconds > 0 ? "REWARD IN " + std::to_string(seconds) : "REWARD EARNED";
  }
  // With 1.25 s left of 5 the fill is 0.75; a total of 0 counts as full, which avoids dividing by
  // it.
  if (engine::Image* progress = Progress.Get())
    progress->fillAmount = total > 0.0 ? static_cast<float>(1.0 - remaining / total) : 1.f;
  if (engine::Button* close = CloseButton.Get()) close->Object().SetActive(closable);
}

void StandInVideoView::OnFrame() {
  if (!m_Shown) return;
  const double t = engine::Host::Current().Time().UnscaledTime() - m_ShownAt;
  // An equaliser: each bar bobs at its own phase, in reference units.
  for (int i = 0; i < 5; ++i) {
    if (engine::LayoutRectangle* bar = Bars[i].Get()) {
      // The wave runs from 0 to 1, so heights go from 80 to 380; at t = 0 the first bar stands at
      // 230.
      const double wave = 0.5 + 0.5 * std::sin(t * 5.0 + i * 1.3);
      bar->size.y = static_cast<float>(80.0 + 300.0 * wave);
    }
  }
  if (engine::LayoutRectangle* disc = Disc.Get()) {
    // An ellipse 440 wide and 240 high, one turn in about 3.14 s.
    disc->anchoredPosition = {static_cast<float>(220.0 * std::cos(t * 2.0)),
                              static_cast<float>(120.0 * std::sin(t * 2.0))};
  }
}
