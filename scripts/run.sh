#!/bin/sh
# First README command: install what is needed, build, and show a program at work.
#   sh scripts/run.sh [suite|nolte|ganel|irves]            (default ganel, the label program)
#   sh scripts/run.sh --windows [suite|nolte|ganel|irves]  (default nolte)
# The first form runs the Linux development host: the real host code with Chromium
# standing in for WebView2 (tools/devhost/run.mjs). With a desktop (DISPLAY set) its
# window stays open until closed; without one the page is opened headless, a
# screenshot is saved under build/run/ and the program is closed again.
# The second form runs the Windows executable under Wine, which has no WebView2: it
# ends at the message that says so (read out and closed when there is no desktop).
set -eu
cd "$(dirname "$0")/.."

windows=0
if [ "${1:-}" = "--windows" ]; then windows=1; shift; fi
edition="${1:-}"
case "$edition" in
  ""|suite|nolte|ganel|irves) ;;
  *) echo "Bilinmeyen program: $edition (suite, nolte, ganel ya da irves)" >&2; exit 2 ;;
esac

sh scripts/install-deps.sh

if [ "$windows" = 1 ]; then
  cmake --preset windows
  cmake --build --preset windows -j "${VN_JOBS:-2}"
  case "${edition:-nolte}" in
    suite) exe=build/windows/app/VERNOK-Masaustu-1.1.0.exe ;;
    nolte) exe=build/windows/app/NOLTE-Satis-1.1.0.exe ;;
    ganel) exe=build/windows/app/GANEL-1.1.0.exe ;;
    irves) exe=build/windows/app/IRVES-Kiosk-1.1.0.exe ;;
  esac
  if [ -n "${DISPLAY:-}" ]; then
    # On the user's desktop, with a Wine prefix of its own inside the build folder.
    export WINEPREFIX="$PWD/build/windows/wine-desktop"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    status=0
    wine "$exe" || status=$?
    wineserver -w
    exit $status
  fi
  cmake --build --preset windows --target vn_e2e_kutu
  exec tests/windows/wine-run.sh build/windows/wine build/windows/tests/e2e/vn_e2e_kutu.exe "$exe"
fi

# Only the development host of the edition, optimised and without the test build's
# sanitizers, in a build folder of its own.
edition="${edition:-ganel}"
if [ ! -f build/dev/CMakeCache.txt ]; then
  # GCC 12 warns falsely of overlapping copies in optimised std::string code.
  cmake -S . -B build/dev -DCMAKE_BUILD_TYPE=Release -DVN_SANITIZE=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
fi
cmake --build build/dev --target "vernok-dev-$edition" -j "${VN_JOBS:-2}"
VN_DEV_DIR="$PWD/build/dev/app" exec node tools/devhost/run.mjs "$edition"
