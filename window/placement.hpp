#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "core/win/winapi.hpp"
#include "core/stop_signal.hpp"

namespace vn {

// Applies the window key's saved placement to the new, still hidden window. True when it
// was applied (and so has shown the window); false leaves showing to the host.
bool yerlesimYukle(std::string_view anahtar, win::Hwnd hwnd);

// Writes the window's placement to its file at every tick while it changes, from just
// before the message loop until `dur` is raised. Runs on a thread of its own.
void yerlesimIzle(std::string anahtar, win::Hwnd hwnd, DurdurmaSinyali& dur,
                  std::chrono::milliseconds aralik = std::chrono::seconds(3));

// One tick of the watcher: writes the placement when it differs from `sonYazilan`
// (which starts empty) and remembers it there. True when it wrote.
bool yerlesimTiki(std::string_view anahtar, win::Hwnd hwnd, std::string& sonYazilan);

}  // namespace vn
