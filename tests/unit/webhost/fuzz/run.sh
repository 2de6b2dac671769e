#!/bin/sh
# Builds the msgcb fuzz target with Debian's clang (libFuzzer, address and undefined
# behaviour sanitizers) and runs it for a while.
#
#   tests/unit/webhost/fuzz/run.sh [seconds] [work-folder]
#
# CI runs it briefly (30 s); longer runs are for hunting. Exits non-zero on a finding;
# the crashing input is left in the work folder.
set -eu
seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
work=${2:-$root/build/fuzz-msgcb}
mkdir -p "$work/corpus"
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null 2>&1 || cxx=clang++

"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$here/msgcb_fuzz.cpp" "$root/webhost/bridge.cpp" "$root/webhost/json_write.cpp" "$root/core/utf.cpp" -o "$work/msgcb_fuzz"

cp "$here"/seeds/* "$work/corpus/" 2>/dev/null || true
cd "$work"
# -rss_limit_mb: the target copies each message a few times; -max_len allows deep and long input.
./msgcb_fuzz -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=4096 -timeout=20 \
  -print_final_stats=1 corpus
