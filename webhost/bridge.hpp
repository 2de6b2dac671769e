#pragma once
// The script bridge: page calls to host functions by name, answered with resolve or
// reject scripts. Pure: the host supplies the lock, the registry and the reply queue.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vn {

// Outcome of one call: the result's JSON text, or the message to reject with.
struct Yanit {
  bool basarili = true;
  std::string metin;  // JSON text when basarili, else the rejection message
  bool sonra = false;  // no answer now: the function answers later through its Yanitla
  // Set for an object result with one long text member (a whole document): `metin` is
  // the object without it, and the member stays raw UTF-8 until an answer is written,
  // so that a web message can carry it unescaped. See tamJson.
  std::string uyeAdi = {};
  std::string uyeMetni = {};
};

// The result's whole JSON text: `metin`, with the long member put back in.
std::string tamJson(const Yanit& y);

// Answers one call that was left open; the first answer counts, later ones are dropped.
using Yanitla = std::function<void(Yanit)>;

// A bound callable after type erasure: it decodes its own arguments, calls the host
// function and encodes or maps its results.
struct Bound {
  std::size_t params = 0;  // declared parameters, the variadic list counting as one
  bool variadic = false;
  std::function<Yanit(std::span<const nlohmann::json>)> call;
  // Set instead of `call` for a function that answers later (a print that ends when
  // the printer has the job): it gets the arguments and the call's Yanitla.
  std::function<void(std::span<const nlohmann::json>, Yanitla)> callLater;
};

// name -> callable; guarded by the host lock.
using BindingTable = std::map<std::string, std::shared_ptr<const Bound>, std::less<>>;

// One page message, decoded.
struct rpcMessage {
  std::int64_t id = 0;
  std::string method;
  std::vector<nlohmann::json> params;
};

// Deepest nesting accepted in a page message; deeper ones are refused before the parser
// builds a tree whose copy or print would recurse that deep.
inline constexpr std::size_t kEnIcDerinlik = 512;

// The text as a JSON string literal, quotes included. Invalid UTF-8 becomes U+FFFD.
std::string jsString(std::string_view text);

std::string bindingScript(std::string_view name);
std::string resolveScript(std::int64_t id, std::string_view resultJson);
std::string rejectScript(std::int64_t id, std::string_view message);

// A result this long or longer goes to the page as a web message where the engine can
// post one: the engine compiles a script around a long literal many times slower than
// the page parses the same text as JSON (a whole product list: seconds against tens
// of milliseconds).
inline constexpr std::size_t kIletiyleYanit = 64 * 1024;
// The web message that resolves call `id` with the result's JSON text; the page's
// listener (yanitDinleyiciBetigi) parses it and settles the call as resolveScript would.
std::string yanitIletisi(std::int64_t id, std::string_view resultJson);
// The same for a result with a long member: "vn-yanit <id> u<n> <head><text>", the head
// n ASCII characters of JSON ({"k": member name, "d": the rest}), the member's text raw.
std::string yanitIletisi(std::int64_t id, const Yanit& y);
// The document-creation script that settles calls from such messages; other messages
// (the echoes of the page's own) pass it by.
std::string_view yanitDinleyiciBetigi();

// Decodes the text as an rpcMessage, or returns the decoder's error text.
std::optional<std::string> decodeRpcMessage(std::string_view text, rpcMessage& out);

// Looks up and calls one bound function. The lock is held only for the lookup.
Yanit callbinding(std::mutex& lock, const BindingTable& bindings, std::int64_t id,
                  std::string_view method, std::span<const nlohmann::json> params);
// The same, where a function that answers later gets `later` (answering call `id`) and
// the result says `sonra`. Without `later` such a function answers null at once.
Yanit callbinding(std::mutex& lock, const BindingTable& bindings, std::int64_t id,
                  std::string_view method, std::span<const nlohmann::json> params, Yanitla later);

// What the host does with one page message: log a line, queue a reply script, or
// post a reply message (yanitIletisi).
struct MesajSonucu {
  std::optional<std::string> logSatiri;
  std::optional<std::string> betik;
  std::optional<std::string> ileti;
};

MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text);
// The same, and a late answer's resolve or reject script goes to `gecBetik` (once per call).
MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text,
                      std::function<void(std::string)> gecBetik);
// The same, and with `iletiOlur` (the engine can post web messages) a result of
// kIletiyleYanit bytes or more comes back as `ileti` instead of `betik`.
MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text,
                      std::function<void(std::string)> gecBetik, bool iletiOlur);

}  // namespace vn
