// An enumeration row: a button that steps through the values in numeric order and wraps to the
// first, showing the current value's name.
#pragma once

#include <cstdint>
#include <vector>

#include "debug/DebugPanelField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class DebugPanelFieldEnum : public TypedDebugPanelField<std::int64_t> {
 public:
  engine::Ref<engine::Button> valueButton;
  engine::Ref<engine::Label> valueText;

  void InitFromField(const LevelingField& field,
                     std::shared_ptr<LevelingVariablesBase> vars) override;
  bool IsValid(std::int64_t) const override { return true; }
  void NextValue();

  int CurrentIndex() const { return _current; }

 protected:
  void OnCreate() override { Link(); }
  void Link() override;
  const FieldAccessor<std::int64_t>* Access() const override;

 private:
  void ShowValue(std::int64_t value);

  std::vector<EnumValue> _values;
  int _current = -1;  // -1: the field holds a number with no name
};
