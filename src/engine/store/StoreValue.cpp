/*
 * Converts a stored value to JSON and compares two stored values, each by branching on the type
 * the variant currently holds.
 */
#include "engine/store/StoreValue.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

nlohmann::json StoreValueToJson(const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) {
    // Shortest round-trip text of the float, read back as the double nearest to it.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), *f);
    double shortest = static_cast<double>(*f);
    // 0.1f prints as "0.1", which parses to the double 0.1; the plain cast set above remains if
    // formatting fails.
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shortest);
    return shortest;
  }
  return std::get<std::string>(value);
}

bool SameStoreValue(const StoreValue& a, const StoreValue& b) {
  // Equal indexes guarantee that std::get<float>(b) below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace engine
