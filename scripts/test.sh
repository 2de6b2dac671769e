#!/bin/sh
# Second README command: install, build both presets, run every test tier (unit,
# windows under Wine, pages in headless Chromium, e2e) in one ctest run.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
sh scripts/build.sh
ctest --preset all -j "${VN_JOBS:-2}"
