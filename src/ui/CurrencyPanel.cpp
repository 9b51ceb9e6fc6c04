/*
 * Rolls the displayed balance towards the stored one and keeps the label in step. Each frame a
 * panel first settles, through the static s_Roller, whether another panel has the job; if so it
 * only copies the displayed value. The roller fixes a step when a roll begins and writes each new
 * value back to the game manager, from where the other panels read it.
 */
#include "ui/CurrencyPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "engine/host/Host.h"

void CurrencyPanel::OnFirstFrame() {
  if (GameManager* game = GameManager::Instance()) ShowAmount(game->Currency());
}

void CurrencyPanel::OnFrame() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  const CurrencyPanel* roller = s_Roller.Get();
  // A roller that is gone, disabled or inactive loses the role to the next panel that runs.
  if (roller && roller != this && roller->Enabled() && roller->Object().ActiveInHierarchy()) {
    ShowAmount(game->DisplayedCurrency());
    return;
  }
  s_Roller = this;
  const int currency = game->Currency();
  const int shown = game->DisplayedCurrency();
  hasToUpdate = shown != currency;
  if (!hasToUpdate) {
    ShowAmount(currency);
    updating = false;
    return;
  }
  if (!updating) {
    updating = true;
    elapsedTime = timeInterval;  // the first step comes in this very frame
    const double change = static_cast<double>(currency) - static_cast<double>(shown);
    // With the defaults a change of 200 gives 0.05 * 200 / 1 = 10 coins a step. A change of 7
    // gives 0.35, which the cast cuts to 0 and the lines below raise to 1, as a zero step would
    // never arrive. The clamp keeps the cast within 32 bits.
    const double step = animDuration > 0.f ? timeInterval * change / animDuration : change;
    amountPerInterval = static_cast<std::int32_t>(std::clamp(step, -2.0e9, 2.0e9));
    if (change > 0) amountPerInterval = std::max(amountPerInterval, 1);
    if (change < 0) amountPerInterval = std::min(amountPerInterval, -1);
  }
  elapsedTime += engine::Time().DeltaTime();
  if (elapsedTime <= timeInterval) return;
  elapsedTime = 0.f;
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(amountPerInterval));
  // Direction comes from the current balances and only the size from the fixed step, so a roll can
  // turn round midway. From 295 towards 300 a step of 10 stops at 300. The 64-bit sum cannot
  // overflow near the int limits.
  const std::int64_t next = shown < currency ? std::min<std::int64_t>(shown + magnitude, currency)
                                             : std::max<std::int64_t>(shown - magnitude, currency);
  game->SetDisplayedCurrency(static_cast<int>(next));
  ShowAmount(static_cast<int>(next));
}

void CurrencyPanel::ShowAmount(int amount) {
  if (m_Shown && amount == m_ShownAmount) return;
  m_Shown = true;
  m_ShownAmount = amount;
  if (engine::Label* label = _currencyText.Get()) label->text = std::to_string(amount);
}
