/*
 * Steps a field through its named values. A click goes to NextValue, which writes the field
 * through SetValue; the ValueUpdated that follows reaches ShowValue, the one place that updates
 * the index and caption.
 */
#include "debug/DebugPanelFieldEnum.h"

#include <string>

void DebugPanelFieldEnum::Link() {
  if (m_Linked) return;
  m_Linked = true;
  if (engine::Button* b = valueButton.Get()) {
    b->OnClick.Subscribe([self = engine::Ref<DebugPanelFieldEnum>(this)] {
      if (self) self->NextValue();
    });
  }
  ValueUpdated.Subscribe([this](std::int64_t v) { ShowValue(v); });
}

const FieldAccessor<std::int64_t>* DebugPanelFieldEnum::Access() const {
  const EnumAccessor* e = _field.Enum();
  return e ? &e->number : nullptr;
}

void DebugPanelFieldEnum::InitFromField(const LevelingField& field,
                                        std::shared_ptr<LevelingVariablesBase> vars) {
  const EnumAccessor* e = field.Enum();
  // Filled before the base call, because that call raises ValueUpdated and ShowValue looks the
  // name up in this list.
  _values = e ? e->values : std::vector<EnumValue>{};
  TypedDebugPanelField<std::int64_t>::InitFromField(field, std::move(vars));
}

void DebugPanelFieldEnum::NextValue() {
  if (_values.empty()) return;
  // From an unnamed number the first value comes next.
  const std::size_t next = (static_cast<std::size_t>(_current + 1)) % _values.size();
  SetValue(_values[next].value);
}

// A number without a name is shown as digits and leaves the index at -1.
void DebugPanelFieldEnum::ShowValue(std::int64_t value) {
  _current = -1;
  for (std::size_t i = 0; i < _values.size(); ++i) {
    if (_values[i].value == value) {
      _current = static_cast<int>(i);
      break;
    }
  }
  if (engine::Label* text = valueText.Get()) {
    text->text =
        _current >= 0 ? _values[static_cast<std::size_t>(_current)].name : std::to_string(value);
  }
}
