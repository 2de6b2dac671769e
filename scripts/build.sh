#!/bin/sh
# Configures and builds both presets: every Windows variant and the Windows-tier tests
# in build/windows, the Linux libraries, tests and development host in build/linux.
set -eu
cd "$(dirname "$0")/.."
jobs=${VN_JOBS:-2}

cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
