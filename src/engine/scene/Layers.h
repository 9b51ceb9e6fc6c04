// The 32 named layers that objects sit on; physics and cameras select objects by layer masks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  // The index of a named layer, or -1 when no layer has that name.
  static int ToIndex(std::string_view name);
  // The name of a layer, empty for an unnamed or out-of-range index.
  static const std::string& ToName(int index);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  // Names a layer (indices outside 0..31 are ignored).
  static void Define(int index, std::string name);

 private:
  static std::array<std::string, kCount>& Table();
};

}  // namespace engine
