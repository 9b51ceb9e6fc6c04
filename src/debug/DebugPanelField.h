// A row of the level-variables panel: the caption and an editor for one declared field of the
// variables object, which it reads and writes directly (nothing is saved).
//
//   DebugPanelField               the caption; InitFromField binds the row to a field
//   TypedDebugPanelField<TValue>  Value reads the field; SetValue writes it when IsValid, then
//                                 raises ValueUpdated, which the row's widgets follow
#pragma once

#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "levels/LevelingFields.h"

class DebugPanelField : public engine::Component {
 public:
  engine::Ref<engine::Label> fieldName;

  std::string FieldName() const { return fieldName ? fieldName->text : std::string(); }
  void SetFieldName(const std::string& name) {
    if (fieldName) fieldName->text = name;
  }

  virtual void InitFromField(const LevelingField& field,
                             std::shared_ptr<LevelingVariablesBase> vars) = 0;
};

template <class TValue>
class TypedDebugPanelField : public DebugPanelField {
 public:
  engine::Event<TValue> ValueUpdated;

  void InitFromField(const LevelingField& field,
                     std::shared_ptr<LevelingVariablesBase> vars) override {
    Link();
    _field = field;
    _owner = std::move(vars);
    SetFieldName(field.Caption());
    // Fills the widgets with what the field holds now.
    if (const TValue current = Value(); IsValid(current)) ValueUpdated.Notify(current);
  }
  virtual bool IsValid(TValue value) const = 0;

  // The field's value in the variables object (a default value before the row is bound).
  TValue Value() const {
    const FieldAccessor<TValue>* access = Access();
    return access && _owner ? access->get(*_owner) : TValue{};
  }
  void SetValue(TValue value) {
    const FieldAccessor<TValue>* access = Access();
    if (!access || !_owner || !IsValid(value)) return;
    access->set(*_owner, value);
    ValueUpdated.Notify(value);
  }

  const LevelingField& Field() const { return _field; }
  const std::shared_ptr<LevelingVariablesBase>& Owner() const { return _owner; }

 protected:
  virtual const FieldAccessor<TValue>* Access() const { return _field.Accessor<TValue>(); }
  // Subscribes the row and its widgets to each other, once. A row may be made under an inactive
  // page, where its creation callback waits until the page shows: it is linked on being bound.
  virtual void Link() = 0;
  bool m_Linked = false;

  LevelingField _field{{}, {}, {""}, typeid(void), {}, {}, {}};
  std::shared_ptr<LevelingVariablesBase> _owner;
};
