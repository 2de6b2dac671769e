/*
 * Wraps a callable of any supported signature in a Bound that takes JSON arguments and returns a
 * Yanit. Traits works out the result and parameter types at compile time, and makeBound uses them
 * to choose the code for that signature. On each call decodeAll fills a tuple from the JSON,
 * std::apply runs the callable on it, and single or mapResults turns the result into the answer. A
 * decoding error ends the call before the callable runs.
 */
#pragma once
// Turning a typed host function into a Bound: parameter decoding, the variadic tail and
// the three result shapes (nothing; one value or error; value and error).
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "webhost/bridge.hpp"
#include "webhost/error.hpp"
#include "webhost/json_decode.hpp"
#include "webhost/json_encode.hpp"

namespace vn {

// Last parameter that takes all remaining arguments of the call.
template <class T>
struct Variadic : std::vector<T> {
  using std::vector<T>::vector;
};

namespace bind_detail {

// References and const are stripped so that the argument tuple owns its values: a const
// std::string& parameter is decoded into a std::string.
template <class R, class... A>
struct Signature {
  using Result = R;
  using Args = std::tuple<std::remove_cvref_t<A>...>;
  static constexpr std::size_t arity = sizeof...(A);
};

// The fallback for everything not matched below. A generic lambda or an object with overloaded
// call operators also lands here, because &T::operator() names no single function.
template <class T, class = void>
struct Traits {
  static constexpr bool callable = false;
};
template <class R, class... A>
struct Traits<R (*)(A...), void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
// noexcept is part of the function type, so each form needs its own specialisation.
template <class R, class... A>
struct Traits<R (*)(A...) noexcept, void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
// The call operator of an ordinary lambda is const and matches here; a mutable lambda matches the
// non-const form below.
template <class C, class R, class... A>
struct Traits<R (C::*)(A...) const, void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
template <class C, class R, class... A>
struct Traits<R (C::*)(A...), void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
template <class C, class R, class... A>
struct Traits<R (C::*)(A...) const noexcept, void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
template <class C, class R, class... A>
struct Traits<R (C::*)(A...) noexcept, void> : Signature<R, A...> {
  static constexpr bool callable = true;
};
// Lambdas and other function objects with one call operator.
template <class T>
struct Traits<T, std::void_t<decltype(&T::operator())>> : Traits<decltype(&T::operator())> {};

template <class T> struct IsVariadic : std::false_type {};
template <class T> struct IsVariadic<Variadic<T>> : std::true_type {};

// Counts the values a function returns: none for void, two for a pair, the element count for a
// tuple and one for anything else.
template <class T> struct Results { static constexpr std::size_t count = 1; };
template <> struct Results<void> { static constexpr std::size_t count = 0; };
template <class A, class B> struct Results<std::pair<A, B>> { static constexpr std::size_t count = 2; };
template <class... A> struct Results<std::tuple<A...>> { static constexpr std::size_t count = sizeof...(A); };

// A variadic parameter at position i takes in[i] to the end: with three arguments and i = 1 it
// gets two elements, and with none left it stays empty without an error. Any other parameter must
// have its argument present.
template <class Arg>
DecodeError decodeAt(std::span<const json> in, std::size_t i, Arg& out) {
  if constexpr (IsVariadic<Arg>::value) {
    for (std::size_t k = i; k < in.size(); ++k) {
      typename Arg::value_type v{};
      if (auto e = decodeJson(in[k], v)) return e;
      out.push_back(std::move(v));
    }
    return std::nullopt;
  } else {
    if (i >= in.size()) return std::string("function arguments mismatch");
    return decodeJson(in[i], out);
  }
}

// The comma fold runs left to right, and once err is set the remaining positions are skipped, so
// the first failure is the one reported. With no parameters the pack is empty and both arguments
// go unused.
template <class Args, std::size_t... I>
DecodeError decodeAll([[maybe_unused]] std::span<const json> in, [[maybe_unused]] Args& args,
                      std::index_sequence<I...>) {
  DecodeError err;
  ((err ? void() : void(err = decodeAt(in, I, std::get<I>(args)))), ...);
  return err;
}

// A lone Hata is a status, not a value: set, it makes a failed answer with its message; unset, it
// succeeds with null.
template <class T>
Yanit single(T&& value) {
  if constexpr (std::is_same_v<std::remove_cvref_t<T>, Hata>) {
    if (value) return Yanit{false, value.mesaj};
    return Yanit{true, "null"};
  } else if constexpr (std::is_same_v<std::remove_cvref_t<T>, Yanit>) {
    // a function that writes its own answer (a long member kept raw)
    return std::forward<T>(value);
  } else {
    return encodeResult(value);
  }
}

// When the error is set it wins and the first value is dropped. A second type other than Hata
// still binds, but every call that gets this far answers with the error below.
template <class A, class B>
Yanit pair(A&& first, B&& second) {
  if constexpr (std::is_same_v<std::remove_cvref_t<B>, Hata>) {
    if (second) return Yanit{false, second.mesaj};
    return encodeResult(first);
  } else {
    return Yanit{false, "second return value must be an error"};
  }
}

template <class R>
Yanit mapResults(R&& r) {
  // r is forwarded twice, but each std::get refers to a different element, so neither disturbs the
  // other.
  return pair(std::get<0>(std::forward<R>(r)), std::get<1>(std::forward<R>(r)));
}

}  // namespace bind_detail

// The callable as a Bound, or the error Bind reports for it.
template <class F>
std::pair<std::shared_ptr<const Bound>, Hata> makeBound(F f) {
  using Tr = bind_detail::Traits<std::decay_t<F>>;
  if constexpr (!Tr::callable) {
    return {nullptr, hata("only functions can be bound")};
  } else {
    using R = typename Tr::Result;
    using Args = typename Tr::Args;
    // Checked when binding, so a function returning a tuple of three gets a null Bound and this
    // error.
    if constexpr (bind_detail::Results<std::remove_cvref_t<R>>::count > 2) {
      return {nullptr, hata("function may only return a value or a value+error")};
    } else {
      auto b = std::make_shared<Bound>();
      // The variadic tail counts as one parameter: f(int, Variadic<T>) gives params 2 and variadic
      // true.
      b->params = Tr::arity;
      // Without this guard arity - 1 would wrap around for a function with no parameters.
      if constexpr (Tr::arity > 0) {
        b->variadic = bind_detail::IsVariadic<std::tuple_element_t<Tr::arity - 1, Args>>::value;
      }
      // The callable lives inside the closure; mutable lets one with a non-const call operator
      // run, and its state carries over between calls.
      b->call = [f = std::move(f)](std::span<const json> in) mutable -> Yanit {
        // Built anew for each call, so every parameter type must be default constructible.
        Args args{};
        if (auto e = bind_detail::decodeAll(in, args, std::make_index_sequence<Tr::arity>{})) {
          return Yanit{false, *e};
        }
        if constexpr (std::is_void_v<R>) {
          // Moving the tuple lets by-value parameters take over the decoded data instead of
          // copying it.
          std::apply(f, std::move(args));
          return Yanit{true, "null"};
        } else if constexpr (bind_detail::Results<std::remove_cvref_t<R>>::count == 0) {
          std::apply(f, std::move(args));
          return Yanit{true, "null"};
        } else if constexpr (bind_detail::Results<std::remove_cvref_t<R>>::count == 2) {
          return bind_detail::mapResults(std::apply(f, std::move(args)));
        } else {
          return bind_detail::single(std::apply(f, std::move(args)));
        }
      };
      return {std::move(b), Hata{}};
    }
  }
}

}  // namespace vn
