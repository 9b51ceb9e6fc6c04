// dynamic_cast from a component to one of its classes or interfaces, remembered per most-derived
// class. The type queries, GetComponent and the UI's passes cast every component they pass, and
// the library's cast walks the class tree comparing class names as strings each time; here each
// (most-derived class, target) pair is worked out once (see PerClass below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

// A value worked out once per most-derived class (of a component, here), kept in a map, with the
// classes met lately answered from a small table in front of it: a lookup there is a shift, a mask
// and a compare. Main thread only.
template <class Value>
class PerClass {
 public:
  // The value for `type`, from `compute()` the first time the class is met.
  template <class Compute>
  Value Get(const std::type_info& type, Compute&& compute) {
    Slot& slot = m_Recent[SlotOf(&type)];
    if (slot.type == &type) return slot.value;
    auto it = m_All.find(&type);
    if (it == m_All.end()) it = m_All.emplace(&type, compute()).first;
    slot = {&type, it->second};
    return slot.value;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    Value value{};
  };
  static constexpr std::size_t kSlots = 64;
  static std::size_t SlotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return (bits >> 4 ^ bits >> 10) & (kSlots - 1);
  }

  Slot m_Recent[kSlots];
  std::unordered_map<const std::type_info*, Value> m_All;
};

namespace detail {

// Where T lies in an object of one most-derived class, from its Component part; kNotThere when it
// does not (or is ambiguous).
inline constexpr std::ptrdiff_t kNotThere = std::numeric_limits<std::ptrdiff_t>::min();

template <class T>
PerClass<std::ptrdiff_t>& CastOffsets() {
  static PerClass<std::ptrdiff_t> offsets;
  return offsets;
}

}  // namespace detail

// The same result as dynamic_cast<T*>(component); null for null.
template <class T, class From>
T* ComponentCast(From* component) {
  static_assert(std::is_same_v<std::remove_const_t<From>, Component>, "casts from Component");
  if (!component) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  const std::ptrdiff_t offset =
      detail::CastOffsets<std::remove_const_t<T>>().Get(typeid(*component), [component] {
        T* cast = dynamic_cast<T*>(component);
        return cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                    : detail::kNotThere;
      });
  if (offset == detail::kNotThere) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + offset);
}

}  // namespace engine
