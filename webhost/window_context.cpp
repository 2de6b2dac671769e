/*
 * Maps window handles to their host objects under a reader-writer lock, so lookups can run side by
 * side while a registration has the map to itself.
 */
#include <shared_mutex>
#include <unordered_map>

#include "webhost/host.hpp"

namespace vn {

namespace {
std::shared_mutex& mapLock() {
  static std::shared_mutex m;
  return m;
}
std::unordered_map<win::Hwnd, webview*>& contexts() {
  // Never deleted, so no static destructor tears the map down at exit.
  static auto* m = new std::unordered_map<win::Hwnd, webview*>;
  return *m;
}
}  // namespace

webview* getWindowContext(win::Hwnd hwnd) {
  std::shared_lock<std::shared_mutex> g(mapLock());
  auto it = contexts().find(hwnd);
  return it == contexts().end() ? nullptr : it->second;
}

void setWindowContext(win::Hwnd hwnd, webview* host) {
  std::unique_lock<std::shared_mutex> g(mapLock());
  contexts()[hwnd] = host;
}

}  // namespace vn
