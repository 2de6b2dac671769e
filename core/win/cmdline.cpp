// The Windows command-line rule, both ways. Pure, so it is tested natively; the
// Windows tier proves it through a real CreateProcess.
#include "core/win/winapi.hpp"

namespace vn::win {
namespace {

bool bosluk(char16_t c) { return c == u' ' || c == u'\t'; }

bool tirnakGerekir(std::u16string_view arg) {
  if (arg.empty()) return true;
  for (char16_t c : arg) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'"') return true;
  }
  return false;
}

}  // namespace

std::u16string tirnakla(std::u16string_view arg) {
  if (!tirnakGerekir(arg)) return std::u16string(arg);
  std::u16string out;
  out.reserve(arg.size() + 2);
  out.push_back(u'"');
  std::size_t ters = 0;  // backslashes waiting to learn what follows them
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++ters;
      continue;
    }
    if (c == u'"') {
      // Backslashes before a quote are doubled and the quote itself escaped.
      out.append(ters * 2 + 1, u'\\');
    } else {
      out.append(ters, u'\\');
    }
    ters = 0;
    out.push_back(c);
  }
  // Before the closing quote they are doubled too, or they would escape it.
  out.append(ters * 2, u'\\');
  out.push_back(u'"');
  return out;
}

std::u16string komutSatiri(const Komut& komut) {
  std::u16string out;
  // The program name follows its own rule: quotes only group, backslashes are literal.
  bool grupla = komut.program.empty();
  for (char16_t c : komut.program) grupla = grupla || bosluk(c);
  if (grupla) {
    out.push_back(u'"');
    out += komut.program;
    out.push_back(u'"');
  } else {
    out += komut.program;
  }
  for (const auto& arg : komut.argumanlar) {
    out.push_back(u' ');
    out += tirnakla(arg);
  }
  if (!komut.hamKuyruk.empty()) {
    out.push_back(u' ');
    out += komut.hamKuyruk;
  }
  return out;
}

std::vector<std::u16string> argumanlaraAyir(std::u16string_view s) {
  std::vector<std::u16string> out;
  std::size_t i = 0;
  const std::size_t n = s.size();

  // Program name: up to the next quote when it starts with one, else up to a blank.
  std::u16string program;
  if (i < n && s[i] == u'"') {
    ++i;
    while (i < n && s[i] != u'"') program.push_back(s[i++]);
    if (i < n) ++i;
  } else {
    while (i < n && !bosluk(s[i])) program.push_back(s[i++]);
  }
  out.push_back(std::move(program));
  while (i < n && bosluk(s[i])) ++i;

  std::u16string arg;
  bool argVar = false;
  int tirnak = 0;  // quotes seen in the current group: odd = inside quotes
  std::size_t ters = 0;
  while (i < n) {
    char16_t c = s[i];
    if (bosluk(c) && tirnak == 0) {
      if (argVar) out.push_back(std::move(arg));
      arg.clear();
      argVar = false;
      ters = 0;
      while (i < n && bosluk(s[i])) ++i;
      continue;
    }
    argVar = true;
    if (c == u'\\') {
      arg.push_back(c);
      ++ters;
      ++i;
      continue;
    }
    if (c == u'"') {
      if (ters % 2 == 0) {
        arg.resize(arg.size() - ters / 2);
        ++tirnak;
      } else {
        arg.resize(arg.size() - ters / 2 - 1);
        arg.push_back(u'"');
      }
      ters = 0;
      ++i;
      // A run of quotes: every third one is a literal quote.
      while (i < n && s[i] == u'"') {
        if (++tirnak == 3) {
          arg.push_back(u'"');
          tirnak = 0;
        }
        ++i;
      }
      if (tirnak == 2) tirnak = 0;
      continue;
    }
    arg.push_back(c);
    ters = 0;
    ++i;
  }
  if (argVar) out.push_back(std::move(arg));
  return out;
}

}  // namespace vn::win
