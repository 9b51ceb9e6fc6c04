// dynamic_cast from a component to one of its classes or interfaces, remembered per most-derived
// class. The type queries, GetComponent and the UI's passes cast every component they pass, and
// the library's cast walks the class tree comparing class names as strings each time; here each
// (most-derived class, target) pair is worked out once and then costs one hash lookup.
#pragma once

#include <cstddef>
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

}  // namespace detail

// The same result as dynamic_cast<T*>(component); null for null.
template <class T, class From>
T* ComponentCast(From* component) {
  static_assert(std::is_same_v<std::remove_const_t<From>, Component>, "casts from Component");
  if (!component) return nullptr;
  using Plain = std::remove_const_t<T>;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  auto& offsets = detail::CastOffsets<Plain>();
  const std::type_info* type = &typeid(*component);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
             : detail::kNotThere;
    it = offsets.emplace(type, offset).first;
  }
  if (it->second == detail::kNotThere) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + it->second);
}

}  // namespace engine
