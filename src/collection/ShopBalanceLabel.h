// The coin balance as a plain number on a label, rewritten only when the balance changes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

class ShopBalanceLabel : public engine::Component {
 public:
  engine::Ref<engine::Label> label;

 protected:
  void OnFrame() override;

 private:
  int m_Shown = -1;
  bool m_Written = false;
};
