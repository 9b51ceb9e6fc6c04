// dynamic_cast from a component to one of its classes or interfaces, remembered per most-derived
// class. The type queries, GetComponent and the UI's passes cast every component they pass, and
// the library's cast walks the class tree comparing class names as strings each time; here each
// (most-derived class, target) pair is worked out once, kept in a map, and the pairs met lately
// are answered from a small table in front of it (a lookup there is a shift, a mask and a compare).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

namespace detail {

// Where T lies in an object of one most-derived class, from its Component part; kNotThere when it
// does not (or is ambiguous).
inline constexpr std::ptrdiff_t kNotThere = std::numeric_limits<std::ptrdiff_t>::min();

template <class T>
std::unordered_map<const std::type_info*, std::ptrdiff_t>& CastOffsets() {
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  return offsets;
}

// The table in front of the map: one slot per hash of the class's type record, the last pair
// that fell there.
struct CastSlot {
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = 0;
};
inline constexpr std::size_t kCastSlots = 64;

template <class T>
CastSlot* RecentCasts() {
  static CastSlot slots[kCastSlots];
  return slots;
}

inline std::size_t CastSlotOf(const std::type_info* type) {
  const auto bits = reinterpret_cast<std::uintptr_t>(type);
  return (bits >> 4 ^ bits >> 10) & (kCastSlots - 1);
}

}  // namespace detail

// The same result as dynamic_cast<T*>(component); null for null.
template <class T, class From>
T* ComponentCast(From* component) {
  static_assert(std::is_same_v<std::remove_const_t<From>, Component>, "casts from Component");
  if (!component) return nullptr;
  using Plain = std::remove_const_t<T>;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  const std::type_info* type = &typeid(*component);
  detail::CastSlot& slot = detail::RecentCasts<Plain>()[detail::CastSlotOf(type)];
  if (slot.type != type) {
    auto& offsets = detail::CastOffsets<Plain>();
    auto it = offsets.find(type);
    if (it == offsets.end()) {
      T* cast = dynamic_cast<T*>(component);
      const std::ptrdiff_t offset =
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
               : detail::kNotThere;
      it = offsets.emplace(type, offset).first;
    }
    slot = {type, it->second};
  }
  if (slot.offset == detail::kNotThere) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + slot.offset);
}

}  // namespace engine
