/*
 * Turns page messages into calls of host functions, and their results into text that settles the
 * page's promise. The page function made by bindingScript files its promise in window._rpc under a
 * sequence number and posts that number with the method and arguments. mesajIsle decodes the
 * message, callbinding finds and runs the function, and the answer goes back under the same id,
 * either as a script or as a web message that the yanitDinleyiciBetigi listener reads. That id is
 * the only link between the two sides, and its entry is cleared once used.
 */
#include "webhost/bridge.hpp"

#include <atomic>

#include "webhost/json_encode.hpp"
#include "webhost/json_write.hpp"

namespace vn {

using json = nlohmann::json;

std::string jsString(std::string_view text) {
  std::string out;
  jsonMetniYaz(out, text);
  return out;
}

std::string bindingScript(std::string_view name) {
  static constexpr std::string_view body =
      "\n\t\tvar RPC = window._rpc = (window._rpc || {nextSeq: 1});"
      "\n\t\twindow[name] = function() {"
      "\n\t\t  var seq = RPC.nextSeq++;"
      "\n\t\t  var promise = new Promise(function(resolve, reject) {"
      "\n\t\t\tRPC[seq] = {"
      "\n\t\t\t  resolve: resolve,"
      "\n\t\t\t  reject: reject,"
      "\n\t\t\t};"
      "\n\t\t  });"
      "\n\t\t  window.external.invoke(JSON.stringify({"
      "\n\t\t\tid: seq,"
      "\n\t\t\tmethod: name,"
      "\n\t\t\tparams: Array.prototype.slice.call(arguments),"
      "\n\t\t  }));"
      "\n\t\t  return promise;"
      "\n\t\t}"
      "\n\t})()";
  // A change to the script's length stops the build until this count is changed too.
  static_assert(body.size() == 410);
  std::string s = "(function() { var name = ";
  // Quoted as a literal, so quotes or backslashes in a name stay data; the body reads it through
  // the variable.
  s += jsString(name);
  s += ";";
  s += body;
  return s;
}

std::string resolveScript(std::int64_t id, std::string_view resultJson) {
  const std::string n = std::to_string(id);
  std::string s = "window._rpc[" + n + "].resolve(";
  // Pasted as a JavaScript expression without quoting, so it must already be complete JSON.
  s += resultJson;
  s += "); window._rpc[" + n + "] = undefined";
  return s;
}

std::string rejectScript(std::int64_t id, std::string_view message) {
  const std::string n = std::to_string(id);
  // The message is plain text, not JSON, hence the quoting that resolveScript does without.
  return "window._rpc[" + n + "].reject(" + jsString(message) + "); window._rpc[" + n +
         "] = undefined";
}

std::string yanitIletisi(std::int64_t id, std::string_view resultJson) {
  std::string s = "vn-yanit ";
  // Room for the longest id, 20 characters for -9223372036854775808, and the space after it.
  s.reserve(s.size() + 21 + resultJson.size());
  s += std::to_string(id);
  s += ' ';
  s += resultJson;
  return s;
}

std::string tamJson(const Yanit& y) {
  if (y.uyeAdi.empty()) return y.metin;
  // Parsing without exceptions: bad text gives a discarded value, which is no object and so
  // becomes an empty one below.
  json j = json::parse(y.metin, nullptr, false);
  if (!j.is_object()) j = json::object();
  // A member of the same name in `metin` gives way to the long text, so the name appears once.
  j.erase(y.uyeAdi);
  // Members in the library's order (sorted by name), the long text written once.
  std::string out = "{";
  bool ilk = true, yazildi = false;
  auto ayir = [&] {
    if (!ilk) out += ',';
    ilk = false;
  };
  auto uyeYaz = [&] {
    ayir();
    jsonMetniYaz(out, y.uyeAdi);
    out += ':';
    jsonMetniYaz(out, y.uyeMetni);
    yazildi = true;
  };
  for (auto it = j.begin(); it != j.end(); ++it) {
    // The long member goes in before the first greater key: with keys a and z and the name html,
    // the order is a, html, z.
    if (!yazildi && y.uyeAdi < it.key()) uyeYaz();
    ayir();
    jsonMetniYaz(out, it.key());
    out += ':';
    out += jsonYaz(it.value(), true);
  }
  // Still unwritten when the object is empty or the name sorts after every key.
  if (!yazildi) uyeYaz();
  out += '}';
  return out;
}

std::string yanitIletisi(std::int64_t id, const Yanit& y) {
  if (y.uyeAdi.empty()) return yanitIletisi(id, y.metin);
  json bas = json::object();
  bas["k"] = y.uyeAdi;
  bas["d"] = json::parse(y.metin, nullptr, false);
  if (!bas["d"].is_object()) bas["d"] = json::object();
  // ASCII-only output makes the byte count equal the page's UTF-16 count, so the listener's substr
  // cuts at the right place. Invalid UTF-8 is replaced instead of throwing.
  const std::string basMetni = bas.dump(-1, ' ', true, json::error_handler_t::replace);
  // For id 7, name html, rest {"a":1} and text <p>, the message is: vn-yanit 7 u24
  // {"d":{"a":1},"k":"html"}<p>
  std::string s = "vn-yanit " + std::to_string(id) + " u" + std::to_string(basMetni.size()) + " ";
  s.reserve(s.size() + basMetni.size() + y.uyeMetni.size());
  s += basMetni;
  s += y.uyeMetni;
  return s;
}

// The prefix is 9 characters long, so the id starts at index 9. JSON text cannot begin with u,
// which makes that letter a sure mark of the head-and-raw-text form. The entry is cleared before
// parsing, and a parse error rejects the promise instead of leaving it open.
std::string_view yanitDinleyiciBetigi() {
  // An entry already settled (or never made) is left alone, as the reply script would
  // fail on it without effect.
  return "(function(){var w=window.chrome&&window.chrome.webview;if(!w||!w.addEventListener)return;"
         "w.addEventListener('message',function(e){var d=e.data;"
         "if(typeof d!=='string'||d.lastIndexOf('vn-yanit ',0)!==0)return;"
         "var b=d.indexOf(' ',9);if(b<0)return;var id=d.slice(9,b);"
         "var r=window._rpc&&window._rpc[id];if(!r||typeof r.resolve!=='function')return;"
         "window._rpc[id]=undefined;var v;"
         "try{if(d.charAt(b+1)==='u'){var c=d.indexOf(' ',b+2),n=+d.slice(b+2,c),h=JSON.parse(d.substr(c+1,n));"
         "v=h.d;v[h.k]=d.slice(c+1+n);}else v=JSON.parse(d.slice(b+1));}catch(x){r.reject(String(x));return;}"
         "r.resolve(v);});})()";
}

namespace {

// Nesting depth of the text's arrays and objects, looking past strings; stops counting
// once the limit is passed.
bool tooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // 512 open levels pass; the 513th opening bracket is refused.
        if (++depth > kEnIcDerinlik) return true;
        break;
      case ']':
      case '}':
        // A stray closing bracket must not wrap the unsigned count; the parser reports such text.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

}  // namespace

// Empty means success. The depth check has to come before the parse, which would build the tree. A
// missing or null member keeps its default, and unknown members are ignored.
std::optional<std::string> decodeRpcMessage(std::string_view text, rpcMessage& out) {
  if (tooDeep(text)) {
    return "json: nesting deeper than " + std::to_string(kEnIcDerinlik) + " levels";
  }
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    return std::string(e.what());
  }
  if (!j.is_object()) return "json: cannot decode " + std::string(j.type_name()) + " into rpcMessage";
  out = rpcMessage{};
  if (auto it = j.find("id"); it != j.end() && !it->is_null()) {
    if (it->is_number_unsigned()) {
      // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives here
      // and would turn negative in the cast.
      if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return "json: number " + it->dump() + " out of range for rpcMessage.id";
      }
      out.id = static_cast<std::int64_t>(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
      out.id = it->get<std::int64_t>();
    } else {
      // Fractions end here too: 1.5 gives "json: cannot decode number 1.5 into rpcMessage.id".
      return "json: cannot decode " + std::string(it->type_name()) + " " +
             (it->is_number() ? it->dump() + " " : std::string()) + "into rpcMessage.id";
    }
  }
  if (auto it = j.find("method"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) {
      return "json: cannot decode " + std::string(it->type_name()) + " into rpcMessage.method";
    }
    out.method = it->get<std::string>();
  }
  if (auto it = j.find("params"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) {
      return "json: cannot decode " + std::string(it->type_name()) + " into rpcMessage.params";
    }
    out.params.reserve(it->size());
    for (auto& p : *it) out.params.push_back(std::move(p));
  }
  return std::nullopt;
}

Yanit callbinding(std::mutex& lock, const BindingTable& bindings, std::int64_t id,
                  std::string_view method, std::span<const json> params) {
  return callbinding(lock, bindings, id, method, params, nullptr);
}

Yanit callbinding(std::mutex& lock, const BindingTable& bindings, std::int64_t /*id*/,
                  std::string_view method, std::span<const json> params, Yanitla later) {
  std::shared_ptr<const Bound> f;
  {
    // The copied pointer keeps the function alive after the lock is released. The call runs
    // unlocked, so a bound function can take this non-recursive mutex itself.
    std::lock_guard<std::mutex> g(lock);
    if (auto it = bindings.find(method); it != bindings.end()) f = it->second;
  }
  // An unknown name is not an error to the page: its promise resolves with null.
  if (!f || (!f->call && !f->callLater)) return Yanit{true, "null"};
  // The variadic list may be empty: with 3 declared parameters, 2 arguments suffice (2 + 1 >= 3).
  // Adding on the left avoids an unsigned underflow at 0.
  const bool countOk = f->variadic ? params.size() + 1 >= f->params : params.size() == f->params;
  if (!countOk) return Yanit{false, "function arguments mismatch"};
  if (!f->callLater) return f->call(params);
  if (!later) return Yanit{true, "null"};
  f->callLater(params, std::move(later));
  // Reported even if the function has already answered through `later`, so the caller sends no
  // second reply.
  return Yanit{true, "", true};
}

MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text) {
  return mesajIsle(lock, bindings, text, nullptr);
}

MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text,
                      std::function<void(std::string)> gecBetik) {
  return mesajIsle(lock, bindings, text, std::move(gecBetik), false);
}

MesajSonucu mesajIsle(std::mutex& lock, const BindingTable& bindings, std::string_view text,
                      std::function<void(std::string)> gecBetik, bool iletiOlur) {
  rpcMessage m;
  if (auto err = decodeRpcMessage(text, m)) {
    // Undecodable text yields just a log line; no function is called.
    return MesajSonucu{"invalid RPC message: " + *err, std::nullopt, std::nullopt};
  }
  Yanitla later;
  if (gecBetik) {
    // A page's promise settles once: a second answer would call an entry already cleared.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // May run after mesajIsle has returned, so it owns what it needs. Copies of the std::function
    // share one flag, and the atomic exchange lets a single answer through even from several
    // threads.
    later = [id = m.id, answered, gecBetik = std::move(gecBetik)](Yanit y) {
      if (answered->exchange(true)) return;
      const std::string sonuc = y.basarili ? tamJson(y) : std::string();
      // Late answers go out as scripts whatever their length; empty result text becomes null.
      gecBetik(y.basarili ? resolveScript(id, sonuc.empty() ? "null" : sonuc) : rejectScript(id, y.metin));
    };
  }
  Yanit y = callbinding(lock, bindings, m.id, m.method, m.params, std::move(later));
  if (y.sonra) return MesajSonucu{std::nullopt, std::nullopt, std::nullopt};
  // Tested before the size, so a long rejection is still a script.
  if (!y.basarili) return MesajSonucu{std::nullopt, rejectScript(m.id, y.metin), std::nullopt};
  // A raw member with a NUL cannot travel in a message (the engine takes C strings);
  // the reply script carries it escaped.
  if (iletiOlur && y.metin.size() + y.uyeMetni.size() >= kIletiyleYanit &&
      y.uyeMetni.find('\0') == std::string::npos) {
    // The threshold counts raw bytes of both parts together: 65536 makes a message, 65535 a
    // script.
    return MesajSonucu{std::nullopt, std::nullopt, yanitIletisi(m.id, y)};
  }
  return MesajSonucu{std::nullopt, resolveScript(m.id, tamJson(y)), std::nullopt};
}

}  // namespace vn
