/*
 * Polls the coin balance every frame and writes changes to a label.
 */
#include "collection/ShopBalanceLabel.h"

#include "core/GameManager.h"

void ShopBalanceLabel::OnFrame() {
  GameManager* game = GameManager::Instance();
  engine::Label* text = label.Get();
  if (!game || !text) return;
  const int balance = game->Currency();
  // Without m_Written, a first balance of -1 would count as shown.
  if (m_Written && balance == m_Shown) return;
  m_Shown = balance;
  m_Written = true;
  text->text = std::to_string(balance);
}
