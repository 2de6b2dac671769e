/*
 * Splits an address into parts, normalises them and decides whether it may be opened outside the
 * program. disariAcilabilir parses with adresCoz, compares the scheme with a fixed list and
 * rebuilds the text with adresMetni, so its caller gets the encoded form and not the page's own
 * string. A refusal at any step travels up as an empty optional.
 */
#include "window/url.hpp"

#include <cstdint>

#include "core/utf.hpp"

namespace vn {
namespace {

// Plain ASCII ranges: the ctype functions depend on the locale and are undefined for negative char
// values.
bool harfMi(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool rakamMi(char c) { return c >= '0' && c <= '9'; }
bool onaltiMi(char c) { return rakamMi(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they would fall below
// 0x20 and be refused.
bool kontrolVar(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// Characters that stand for themselves in a path; `ek` adds those allowed in one part only.
bool serbestMi(char c, std::string_view ek) {
  if (harfMi(c) || rakamMi(c)) return true;
  constexpr std::string_view ortak = "-._~!$&'()*+,;=:@/";
  return ortak.find(c) != std::string_view::npos || ek.find(c) != std::string_view::npos;
}

std::string kodla(std::string_view s, std::string_view ek) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Keeps "%20" as it is, while a percent sign without two hex digits after it is encoded:
    // "100%" becomes "100%25".
    if (c == '%' && i + 2 < s.size() && onaltiMi(s[i + 1]) && onaltiMi(s[i + 2])) {
      out += c;  // an escape the page already wrote stays as it is
    } else if (c != '%' && serbestMi(c, ek)) {
      out += c;
    } else {
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

// RFC 3492 encoding of one label given as code points.
std::optional<std::string> punycode(const std::u32string& cp) {
  constexpr uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
  auto rakam = [](uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); };
  auto uyarla = [&](uint32_t delta, uint32_t sayi, bool ilk) {
    delta = ilk ? delta / damp : delta / 2;
    delta += delta / sayi;
    uint32_t k = 0;
    while (delta > ((base - tmin) * tmax) / 2) {
      delta /= base - tmin;
      k += base;
    }
    return k + (base - tmin + 1) * delta / (delta + skew);
  };
  std::string out;
  for (char32_t c : cp)
    if (c < 0x80) out += kucuk(static_cast<char>(c));
  // Counts the ASCII characters, which go first, followed by a hyphen if there are any. For
  // "bücher" that is "bcher-" with b = 5; delta becomes (252 - 128) * 6 = 744, then 745 after
  // passing the "b", and is written as "kva", giving "bcher-kva".
  const uint32_t b = static_cast<uint32_t>(out.size());
  uint32_t h = b;
  if (b > 0) out += '-';
  uint32_t n = 0x80, delta = 0, bias = 72;
  while (h < cp.size()) {
    uint32_t m = UINT32_MAX;
    // Finds the smallest code point not yet written; one exists because h is still below the
    // length.
    for (char32_t c : cp)
      if (c >= n && c < m) m = c;
    // Tests by division before multiplying, so the addition on the next line cannot wrap.
    if ((m - n) > (UINT32_MAX - delta) / (h + 1)) return std::nullopt;
    delta += (m - n) * (h + 1);
    n = m;
    for (char32_t c : cp) {
      if (c < n && ++delta == 0) return std::nullopt;
      if (c == n) {
        uint32_t q = delta;
        for (uint32_t k = base;; k += base) {
          const uint32_t t = k <= bias ? tmin : k >= bias + tmax ? tmax : k - bias;
          if (q < t) break;
          out += rakam(t + (q - t) % (base - t));
          q = (q - t) / (base - t);
        }
        out += rakam(q);
        bias = uyarla(delta, h + 1, h == b);
        delta = 0;
        ++h;
      }
    }
    ++delta;
    ++n;
  }
  return out;
}

std::optional<std::string> konakCoz(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '[') {
    // Only the characters between the brackets are checked, not their arrangement: "[::1]" passes,
    // and a zone suffix with a percent sign is refused.
    if (s.size() < 3 || s.back() != ']') return std::nullopt;
    for (char c : s.substr(1, s.size() - 2))
      if (!onaltiMi(c) && c != ':' && c != '.') return std::nullopt;
    std::string out;
    for (char c : s) out += kucuk(c);
    return out;
  }
  std::string out;
  size_t bas = 0;
  // The test includes equality so that a final dot yields one last empty label: "example.com."
  // keeps its dot.
  while (bas <= s.size()) {
    size_t son = s.find('.', bas);
    if (son == std::string_view::npos) son = s.size();
    const std::string_view etiket = s.substr(bas, son - bas);
    bool ascii = true;
    for (char c : etiket) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
      } else if (!harfMi(c) && !rakamMi(c) && c != '-' && c != '_') {
        return std::nullopt;
      }
    }
    if (!out.empty() || bas > 0) out += '.';
    if (ascii) {
      for (char c : etiket) out += kucuk(c);
    } else {
      // Broken UTF-8 decodes to U+FFFD, which no host name may hold.
      const std::u32string cp = kodNoktalari(etiket);
      if (cp.find(yerineKonan) != std::u32string::npos) return std::nullopt;
      auto kod = punycode(cp);
      if (!kod) return std::nullopt;
      out += "xn--" + *kod;
    }
    if (son == s.size()) break;
    bas = son + 1;
  }
  return out;
}

}  // namespace

std::optional<Adres> adresCoz(std::string_view metin) {
  // Browsers ignore blanks around an address; inside it they are encoded below.
  while (!metin.empty() && metin.front() == ' ') metin.remove_prefix(1);
  while (!metin.empty() && metin.back() == ' ') metin.remove_suffix(1);
  if (metin.empty() || kontrolVar(metin) || !harfMi(metin.front())) return std::nullopt;
  size_t i = 1;
  while (i < metin.size() && (harfMi(metin[i]) || rakamMi(metin[i]) || metin[i] == '+' ||
                              metin[i] == '-' || metin[i] == '.'))
    ++i;
  if (i >= metin.size() || metin[i] != ':') return std::nullopt;
  Adres a;
  for (char c : metin.substr(0, i)) a.sema += kucuk(c);
  std::string_view kalan = metin.substr(i + 1);

  // The fragment is cut off before the query, because a question mark after the hash belongs to
  // the fragment.
  if (const size_t p = kalan.find('#'); p != std::string_view::npos) {
    a.parca = kodla(kalan.substr(p + 1), "?");
    kalan = kalan.substr(0, p);
  }
  if (const size_t p = kalan.find('?'); p != std::string_view::npos) {
    a.sorgu = kodla(kalan.substr(p + 1), "?");
    kalan = kalan.substr(0, p);
  }
  if (kalan.substr(0, 2) == "//") {
    a.yetkiVar = true;
    kalan.remove_prefix(2);
    size_t son = kalan.find('/');
    if (son == std::string_view::npos) son = kalan.size();
    std::string_view yetki = kalan.substr(0, son);
    kalan = kalan.substr(son);
    // The last "@" separates user and host, so in "a@b@host" the host is "host".
    if (const size_t at = yetki.rfind('@'); at != std::string_view::npos) {
      a.kullanici = kodla(yetki.substr(0, at), "");
      yetki = yetki.substr(at + 1);
    }
    const size_t kapa = yetki.rfind(']');
    const size_t ikiNokta = yetki.rfind(':');
    // A colon before the closing bracket is part of an IPv6 address: "[::1]" has no port,
    // "[::1]:80" has port 80.
    if (ikiNokta != std::string_view::npos && (kapa == std::string_view::npos || ikiNokta > kapa)) {
      a.port = std::string(yetki.substr(ikiNokta + 1));
      yetki = yetki.substr(0, ikiNokta);
      // Five digits at most and digits only, checked first so that stoul cannot throw.
      if (a.port.size() > 5) return std::nullopt;
      for (char c : a.port)
        if (!rakamMi(c)) return std::nullopt;
      if (!a.port.empty() && std::stoul(a.port) > 65535) return std::nullopt;
    }
    if (!yetki.empty()) {
      auto konak = konakCoz(yetki);
      if (!konak) return std::nullopt;
      a.konak = *konak;
    }
  }
  a.yol = kodla(kalan, "");
  if (a.sema == "http" || a.sema == "https") {
    if (!a.yetkiVar || a.konak.empty()) return std::nullopt;
    if (a.yol.empty()) a.yol = "/";
  }
  return a;
}

std::string adresMetni(const Adres& a) {
  std::string out = a.sema + ":";
  if (a.yetkiVar) {
    out += "//";
    if (!a.kullanici.empty()) out += a.kullanici + "@";
    out += a.konak;
    if (!a.port.empty()) out += ":" + a.port;
  }
  out += a.yol;
  // A query that is present but empty keeps its question mark, unlike an absent one; the fragment
  // works the same way.
  if (a.sorgu) out += "?" + *a.sorgu;
  if (a.parca) out += "#" + *a.parca;
  return out;
}

std::optional<std::string> disariAcilabilir(std::string_view metin) {
  const auto a = adresCoz(metin);
  if (!a) return std::nullopt;
  // adresCoz has already lowercased the scheme, so "HTTPS:" matches too.
  if (a->sema != "https" && a->sema != "http" && a->sema != "mailto" && a->sema != "tel")
    return std::nullopt;
  return adresMetni(*a);
}

}  // namespace vn
