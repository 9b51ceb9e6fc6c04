// The coin counter: its label rolls the game manager's DisplayedCurrency towards the stored
// Currency whenever the two differ, whoever changed the balance (a reward, a purchase, a tool).
//
//   state     each frame
//   idle      balances equal: the label shows Currency
//   rolling   every timeInterval (scaled) the display moves amountPerInterval towards Currency,
//             never past it; the step is fixed when the roll starts (the change / 20 with the
//             defaults, at least 1 coin), so a change made during a roll only moves its end
// A scene has a counter on each of its views, and they all show the one displayed balance: the
// first that runs (while it is active) rolls it, the others only show it.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

class CurrencyPanel : public engine::Component {
 public:
  engine::Ref<engine::Label> _currencyText;
  // The coin picture beside the number: where coin flights land.
  engine::Ref<engine::LayoutRectangle> Icon;
  float animDuration = 1.f;    // seconds of one roll
  float timeInterval = 0.05f;  // seconds between two steps

  bool HasToUpdate() const { return hasToUpdate; }
  bool Updating() const { return updating; }
  std::int32_t AmountPerInterval() const { return amountPerInterval; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowAmount(int amount);

  bool hasToUpdate = false;
  bool updating = false;
  std::int32_t amountPerInterval = 1;
  float elapsedTime = 0.f;
  // What the label shows now: the text is only rebuilt when it changes.
  bool m_Shown = false;
  int m_ShownAmount = 0;

  static inline engine::Ref<CurrencyPanel> s_Roller;
};
