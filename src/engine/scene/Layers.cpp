/*
 * Translates between layer names and bit positions through one shared table of 32 names, which
 * Define can change while the program runs.
 */
#include "engine/scene/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Table() {
  // The layers the game uses; the rest stay unnamed until something defines them.
  static std::array<std::string, kCount> table = {
      "Default", "IgnoreRaycast", "UI",          "Ground",      "Ragdoll",
      "Hairs",   "CTRLLayer",     "RaycastCTRL", "RecordLayer",
  };
  return table;
}

int Layers::ToIndex(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& table = Table();
  for (int i = 0; i < kCount; ++i) {
    if (table[i] == name) return i;
  }
  return -1;
}

const std::string& Layers::ToName(int index) {
  static const std::string none;
  return index >= 0 && index < kCount ? Table()[index] : none;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view n : names) {
    const int i = ToIndex(n);
    // With the starting table, "UI" and "Ground" give 1 << 2 | 1 << 3 = 12.
    if (i >= 0) mask |= LayerMask{1} << i;
  }
  return mask;
}

void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) Table()[index] = std::move(name);
}

}  // namespace engine
