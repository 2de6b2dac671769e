#!/bin/sh
# First README command: install, build every variant, start the NOLTE executable.
# With a desktop (DISPLAY set) it runs under Wine on that desktop. Without one it runs
# on a private virtual display, where a helper reads the message box it shows, prints
# it here and closes it.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows -j "${VN_JOBS:-2}"

exe=build/windows/app/NOLTE-Satis-1.1.0.exe
if [ -n "${DISPLAY:-}" ]; then
  # On the user's desktop, with a Wine prefix of its own inside the build folder.
  export WINEPREFIX="$PWD/build/windows/wine-desktop"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  status=0
  wine "$exe" "$@" || status=$?
  wineserver -w
  exit $status
fi
cmake --build --preset windows --target vn_e2e_kutu
exec tests/windows/wine-run.sh build/windows/wine build/windows/tests/e2e/vn_e2e_kutu.exe "$exe"
