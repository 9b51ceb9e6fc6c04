// The leveling variables' fields that development tools may edit, declared by hand: C++ cannot
// list a class's fields at run time. A variables class names each such field in DeclareFields,
// one line per field, with its tab, caption and range; the level-variables panel builds its rows
// from that list and edits the live object through the getter and setter given here.
//
//   fields.Add({"General", "Target frame rate"}, "TargetFrameRate",
//              &LevelingVariablesBase::TargetFrameRate).Range(1, 1000);
//   fields.Add({"Welcome messages"}, "WelcomeMessages.AccessMode",        // a field of a field
//              &DemoLevelingVariables::WelcomeMessages, &LevelingStrings::AccessMode);
//
// Any type may be declared; what a tool cannot edit it reports and skips. An enumeration needs
// `EnumNames(E)` beside it (found by argument lookup): its values with their names.
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/TypeName.h"
#include "levels/LevelingVariablesBase.h"
#include "levels/ShowInDebugPanelAttribute.h"

// Reads and writes one field of a variables object (of the class that declared it).
template <class T>
struct FieldAccessor {
  std::function<T(const LevelingVariablesBase&)> get;
  std::function<void(LevelingVariablesBase&, T)> set;
};

// Every enumeration is edited alike: as its number, with the names of all its values.
struct EnumValue {
  std::string name;
  std::int64_t value = 0;
};
struct EnumAccessor {
  std::vector<EnumValue> values;  // sorted by number
  FieldAccessor<std::int64_t> number;
};

struct LevelingField {
  std::string Name;  // the field's own name, as the code spells it
  std::string TypeName;
  ShowInDebugPanelAttribute Attribute;
  // A FieldAccessor<T> of the field's type, or an EnumAccessor; `Type` says which.
  std::type_index Type;
  std::any Access;
  std::optional<double> MinValue;
  std::optional<double> MaxValue;

  // The caption of its row: the display name, or the field's own name without one.
  const std::string& Caption() const {
    return Attribute.DisplayName().empty() ? Name : Attribute.DisplayName();
  }
  template <class T>
  const FieldAccessor<T>* Accessor() const {
    return std::any_cast<FieldAccessor<T>>(&Access);
  }
  const EnumAccessor* Enum() const { return std::any_cast<EnumAccessor>(&Access); }

  // Inclusive limits for the number editors.
  LevelingField& Range(double min, double max) {
    MinValue = min;
    MaxValue = max;
    return *this;
  }
  LevelingField& Min(double min) {
    MinValue = min;
    return *this;
  }
  LevelingField& Max(double max) {
    MaxValue = max;
    return *this;
  }
};

class LevelingFields {
 public:
  // Declared in the order they were added (a base class's first).
  const std::vector<LevelingField>& All() const { return m_Fields; }

  // A field of the object through a getter and a setter.
  template <class Owner, class T>
  LevelingField& Add(ShowInDebugPanelAttribute attribute, std::string name,
                     std::function<T(const Owner&)> get, std::function<void(Owner&, T)> set) {
    static_assert(std::is_base_of_v<LevelingVariablesBase, Owner>);
    // The list is made by the object's own DeclareFields, so the object is an Owner.
    FieldAccessor<T> access{
        [get](const LevelingVariablesBase& o) { return get(static_cast<const Owner&>(o)); },
        [set](LevelingVariablesBase& o, T v) { set(static_cast<Owner&>(o), std::move(v)); }};
    return Push<T>(std::move(attribute), std::move(name), std::move(access));
  }

  // A field of the object itself.
  template <class Owner, class T>
  LevelingField& Add(ShowInDebugPanelAttribute attribute, std::string name, T Owner::*member) {
    return Add<Owner, T>(
        std::move(attribute), std::move(name), [member](const Owner& o) { return o.*member; },
        [member](Owner& o, T v) { o.*member = std::move(v); });
  }

  // A field of one of its fields (a step's access mode, the pipeline's bonus interval).
  template <class Owner, class Inner, class T>
  LevelingField& Add(ShowInDebugPanelAttribute attribute, std::string name, Inner Owner::*outer,
                     T Inner::*member) {
    return Add<Owner, T>(
        std::move(attribute), std::move(name),
        [outer, member](const Owner& o) { return o.*outer.*member; },
        [outer, member](Owner& o, T v) { o.*outer.*member = std::move(v); });
  }

 private:
  template <class T>
  static std::string NameOfType() {
    if constexpr (std::is_same_v<T, glm::vec2>) {
      return "vec2";
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
      return "vec3";
    } else if constexpr (std::is_same_v<T, std::string>) {
      return "string";
    } else {
      return std::string(engine::TypeName<T>());
    }
  }

  template <class T>
  LevelingField& Push(ShowInDebugPanelAttribute attribute, std::string name,
                      FieldAccessor<T> access) {
    LevelingField field{std::move(name),
                        NameOfType<T>(),
                        std::move(attribute),
                        std::type_index(typeid(T)),
                        {},
                        {},
                        {}};
    if constexpr (std::is_enum_v<T>) {
      EnumAccessor e;
      for (const auto& [value, valueName] : EnumNames(T{})) {
        e.values.push_back({valueName, static_cast<std::int64_t>(value)});
      }
      std::stable_sort(e.values.begin(), e.values.end(),
                       [](const EnumValue& a, const EnumValue& b) { return a.value < b.value; });
      e.number.get = [get = access.get](const LevelingVariablesBase& o) {
        return static_cast<std::int64_t>(get(o));
      };
      e.number.set = [set = access.set](LevelingVariablesBase& o, std::int64_t v) {
        set(o, static_cast<T>(v));
      };
      field.Type = std::type_index(typeid(EnumAccessor));
      field.Access = std::move(e);
    } else {
      field.Access = std::move(access);
    }
    m_Fields.push_back(std::move(field));
    return m_Fields.back();
  }

  std::vector<LevelingField> m_Fields;
};
