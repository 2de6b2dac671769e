#pragma once

namespace vn {

// COM as a single-threaded apartment on the calling (main, UI) thread, once at process
// start; a failure is logged as a warning and start-up goes on.
void comBaslat();

}  // namespace vn
