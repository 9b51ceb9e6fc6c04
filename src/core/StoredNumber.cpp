/*
 * Turns whatever the store holds under a key into an int within bounds. Lookup and conversion meet
 * in one optional double, so a missing key and an unreadable value fall back alike. The clamp
 * comes last and therefore bounds the fallback too.
 */
#include "core/StoredNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace {

std::optional<double> WholeNumberOf(const engine::StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) {
    if (!std::isfinite(*f)) return std::nullopt;
    return std::trunc(static_cast<double>(*f));
  }
  if (const std::string* s = std::get_if<std::string>(&value)) {
    std::string_view text = *s;
    while (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
      text.remove_suffix(1);
    long long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number overflowed long long, so its size no longer matters: a huge value of the same
    // sign makes the caller's clamp land on min or max.
    if (ec == std::errc::result_out_of_range) {
      return text.front() == '-' ? -1e300 : 1e300;
    }
    // The whole text must be consumed: "12abc" stops at 'a' and is refused, as is a blank string.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<double>(n);
  }
  return std::nullopt;
}

}  // namespace

int ReadStoredNumber(const engine::PersistentStore& store, std::string_view key, int fallback,
                     int min, int max) {
  const auto it = store.Values().find(key);
  const std::optional<double> number =
      it == store.Values().end() ? std::nullopt : WholeNumberOf(it->second);
  // Clamped as a double: the float and string forms may be far outside the int range.
  const double n = number.value_or(fallback);
  // Needs min <= max, as std::clamp does. A stored "2500000" read with max 1000000 gives 1000000.
  return static_cast<int>(std::clamp(n, static_cast<double>(min), static_cast<double>(max)));
}

int ReadLevelNumber(const engine::PersistentStore& store) {
  return ReadStoredNumber(store, kLevelNumberKey, 0, 0, kMaxLevelNumber);
}

int ClampLevelNumber(int level) {
  return std::clamp(level, 0, kMaxLevelNumber);
}
