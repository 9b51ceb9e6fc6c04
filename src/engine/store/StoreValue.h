// The values the persistent store holds, and their JSON form for the dump and the trace.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

// A 32-bit int, a float or a string. The file has its own type numbers (see StoreFile), not the
// variant's index, so reordering this list never breaks saved games.
using StoreValue = std::variant<int, float, std::string>;

// Ordered by key bytes; std::less<> lets a std::string_view find a key without a temporary.
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

// Ints as JSON integers, floats as the shortest decimal that reads back as the same float (so
// 0.1f dumps as 0.1, not 0.10000000149011612), strings as strings. Strings are the bytes the
// game stored: dump with nlohmann::json::error_handler_t::replace if they may not be UTF-8.
nlohmann::json StoreValueToJson(const StoreValue& value);

// Same type and the same bits: 0.f and -0.f differ, a NaN equals itself.
bool SameStoreValue(const StoreValue& a, const StoreValue& b);

}  // namespace engine
