#pragma once
#include <atomic>

#include "core/win/winapi.hpp"

namespace vn {

// True while a window of this process is in full screen. Read by the placement watcher
// on its own thread, hence atomic; changed only on the window's thread.
extern std::atomic<bool> tamEkranda;

// Enters borderless full screen over the whole monitor, or leaves it with the earlier
// style and placement. True when the window is now full screen. Window's thread only.
bool tamEkranDegistir(win::Hwnd hwnd);

}  // namespace vn
