/*
 * Turns one JSON value into a C++ value by choosing a branch from the target type at compile time.
 * Null is handled before the typed branches, lists and text-keyed maps decode their elements
 * through the same function, and types outside the built-in branches go to nlohmann's conversion.
 * A failure comes back as text and passes up through the nested calls unchanged, so the caller
 * sees the first one met. The target is assigned after its checks succeed, so a refused value
 * leaves it as it was.
 */
#pragma once
// Strict decoding of one JSON value into a parameter's C++ type. nlohmann's own get<>
// silently truncates 1.5 into an int and wraps out-of-range numbers, which a page could
// use to call a host function with a value it never sent; this layer refuses them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace vn {

using json = nlohmann::json;

// Decoding failure text, or nothing on success.
using DecodeError = std::optional<std::string>;

namespace decode_detail {

// The three number kinds share one word, so messages don't show how the library stored the number.
inline const char* kind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true/false";
    case json::value_t::string: return "string";
    case json::value_t::array: return "array";
    case json::value_t::object: return "object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "number";
    default: return "value";
  }
}

// A string given for an int reads "json: cannot decode string into an integer".
inline std::string mismatch(const json& j, const char* target) {
  return std::string("json: cannot decode ") + kind(j) + " into " + target;
}

// These traits pick the container branches. Maps match only with std::string keys, whatever their
// comparator or allocator; other containers take the last branch.
template <class T> struct is_vector : std::false_type {};
template <class E, class A> struct is_vector<std::vector<E, A>> : std::true_type {};
template <class T> struct is_text_map : std::false_type {};
template <class V, class C, class A> struct is_text_map<std::map<std::string, V, C, A>> : std::true_type {};

}  // namespace decode_detail

template <class T>
DecodeError decodeJson(const json& j, T& out);

template <class T>
DecodeError decodeJson(const json& j, T& out) {
  using namespace decode_detail;
  if constexpr (std::is_same_v<T, json>) {
    out = j;
    return std::nullopt;
  } else {
    // A JSON null leaves the zero value in place, at every level.
    if (j.is_null()) {
      // For a list parameter, null therefore gives an empty list, and [1,null] into integers gives
      // 1 and 0.
      out = T{};
      return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return mismatch(j, "text");
      out = j.get_ref<const std::string&>();
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
      // bool is an integral type too, so this branch must stay ahead of the integer one; here 0
      // and 1 are refused.
      if (!j.is_boolean()) return mismatch(j, "true/false");
      out = j.get<bool>();
      return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
      // The stored kind decides, not the value: 2.0 is refused just as 1.5 is.
      if (j.is_number_float()) {
        return "json: cannot decode number " + j.dump() + " into an integer";
      }
      if (!j.is_number_integer()) return mismatch(j, "an integer");
      // The parser stores non-negative integers as unsigned, so values above the int64 maximum
      // must be read as uint64 here. For a 32-bit int, 2147483647 passes and 2147483648 is
      // refused.
      if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
          return "json: number " + j.dump() + " out of range for its integer parameter";
        }
        out = static_cast<T>(v);
      } else {
        const std::int64_t v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
          // The sign is tested first because the cast would turn -1 into a huge positive number.
          if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) {
            return "json: number " + j.dump() + " out of range for its integer parameter";
          }
        } else {
          if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
              v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return "json: number " + j.dump() + " out of range for its integer parameter";
          }
        }
        out = static_cast<T>(v);
      }
      return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return mismatch(j, "a number");
      const double v = j.get<double>();
      // Matters for float: 1e39 exceeds its maximum of about 3.4e38 and is refused. NaN and
      // infinity skip the range test and are passed on.
      if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
        return "json: number " + j.dump() + " out of range for its number parameter";
      }
      out = static_cast<T>(v);
      return std::nullopt;
    } else if constexpr (is_vector<T>::value) {
      if (!j.is_array()) return mismatch(j, "a list");
      // Filled aside and moved out at the end, so a bad third element doesn't leave a
      // half-replaced list.
      T items;
      items.resize(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (auto e = decodeJson(j[i], items[i])) return e;
      }
      out = std::move(items);
      return std::nullopt;
    } else if constexpr (is_text_map<T>::value) {
      if (!j.is_object()) return mismatch(j, "an object");
      T items;
      for (auto it = j.begin(); it != j.end(); ++it) {
        // Indexing creates the entry before decoding it, so a key whose value is null stays in the
        // map with a zero value.
        if (auto e = decodeJson(it.value(), items[it.key()])) return e;
      }
      out = std::move(items);
      return std::nullopt;
    } else {
      // Any other type with a from_json of its own.
      try {
        // Only the library's own exceptions become failure text; anything else a from_json throws
        // reaches the caller.
        out = j.get<T>();
      } catch (const json::exception& e) {
        return std::string(e.what());
      }
      return std::nullopt;
    }
  }
}

}  // namespace vn
