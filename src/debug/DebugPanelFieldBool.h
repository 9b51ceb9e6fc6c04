// An on/off row: a toggle that follows the field and writes it when clicked.
#pragma once

#include "debug/DebugPanelField.h"
#include "engine/ui/Toggle.h"

class DebugPanelFieldBool : public TypedDebugPanelField<bool> {
 public:
  engine::Ref<engine::Toggle> toggle;

  bool IsValid(bool) const override { return true; }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
};
