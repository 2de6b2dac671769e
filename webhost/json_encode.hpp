#pragma once
// Encoding a bound function's result as the JSON text a resolve script carries.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "webhost/bridge.hpp"
#include "webhost/json_write.hpp"

namespace vn {

// True when the value holds a NaN or an infinity anywhere; JSON has no way to write them.
// Walks with its own stack so a deep value cannot exhaust the thread's.
inline bool hasNonFinite(const nlohmann::json& root) {
  std::vector<const nlohmann::json*> todo{&root};
  while (!todo.empty()) {
    const nlohmann::json* j = todo.back();
    todo.pop_back();
    if (j->is_number_float() && !std::isfinite(j->get<double>())) return true;
    if (j->is_structured()) {
      for (const auto& child : *j) todo.push_back(&child);
    }
  }
  return false;
}

inline Yanit encodeJson(const nlohmann::json& j) {
  if (hasNonFinite(j)) return Yanit{false, "json: unsupported value: NaN or infinity"};
  try {
    return Yanit{true, jsonYaz(j)};
  } catch (const nlohmann::json::exception& e) {
    return Yanit{false, e.what()};
  }
}

template <class T>
Yanit encodeResult(const T& value) {
  // A JSON value (a whole document inside) is written as it is, not copied first.
  if constexpr (std::is_same_v<T, nlohmann::json>) return encodeJson(value);
  try {
    return encodeJson(nlohmann::json(value));
  } catch (const nlohmann::json::exception& e) {
    return Yanit{false, e.what()};
  }
}

}  // namespace vn
