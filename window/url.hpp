#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vn {

// An address split the way a browser sees it. Hierarchical addresses ("https://host/path")
// have an authority; others ("mailto:a@b", "tel:+90...") keep everything in `yol`.
struct Adres {
  std::string sema;       // lower case, without ':'
  bool yetkiVar = false;  // "//" authority present
  std::string kullanici;  // user information before '@', percent-encoded
  std::string konak;      // lower-case host; non-ASCII labels in their "xn--" form
  std::string port;       // digits, or empty
  std::string yol;        // percent-encoded path (or opaque part)
  std::optional<std::string> sorgu;  // after '?', percent-encoded
  std::optional<std::string> parca;  // after '#', percent-encoded
};

// Parses an absolute address; none for a relative one, control characters, a bad host or port.
std::optional<Adres> adresCoz(std::string_view metin);

// The normal text form: safe to hand on as one argument (no blanks, no quotes, ASCII only).
std::string adresMetni(const Adres& adres);

// The normal form of an address that may be opened outside the window: only https, http,
// mailto and tel, in any letter case. None for anything else.
std::optional<std::string> disariAcilabilir(std::string_view metin);

}  // namespace vn
