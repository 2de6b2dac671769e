#!/bin/sh
# Installs what building and testing need on Debian 12 (run as root), then the page
# tests' npm packages from the committed lock file.
set -eu
cd "$(dirname "$0")/.."

packages="cmake make g++ git
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth
  chromium fonts-dejavu-core zbar-tools poppler-utils imagemagick
  nlohmann-json3-dev unicode-data
  libgtest-dev googletest
  clang libclang-rt-14-dev"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
# Node 20 may come from elsewhere than Debian; only a machine without node gets Debian's.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"

if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi

# The mingw compilers must be the posix-thread ones (std::thread, std::mutex).
if command -v update-alternatives >/dev/null 2>&1; then
  update-alternatives --set x86_64-w64-mingw32-gcc /usr/bin/x86_64-w64-mingw32-gcc-posix >/dev/null 2>&1 || true
  update-alternatives --set x86_64-w64-mingw32-g++ /usr/bin/x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || true
fi

if [ -f package-lock.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
fi
