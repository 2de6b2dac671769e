#!/bin/sh
# Runs one Windows program under Wine on a private X display, then ends every process
# it left behind. Used as the cross build's CMAKE_CROSSCOMPILING_EMULATOR.
#
#   wine-run.sh <state-folder> <program.exe> [arguments...]
#
# The state folder (inside the build folder) holds the private Wine prefix, a lock that
# keeps runs on this prefix one at a time, and browser-calls.log: Wine hands addresses
# on to a "browser", which here is a stub that only records them, so no test ever opens
# a real browser. The program's exit status is passed through.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 <state-folder> <program.exe> [arguments...]" >&2
  exit 2
fi
state=$1
shift
mkdir -p "$state" || exit 2
state=$(cd "$state" && pwd) || exit 2

export WINEPREFIX="$state/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono/Gecko install prompts, no menu entries or file associations on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Nothing may reach the desktop's browser, even outside Wine's own handler.
export BROWSER="$state/browser-stub"
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$state/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Runs sharing one prefix share one wineserver; ending it after each run would cut
# short a concurrent run, so runs on this prefix take turns.
exec 9>"$state/lock"
flock 9

run=$(mktemp -d "$state/run.XXXXXX") || exit 2
xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Private display with its own cookie; -displayfd lets the server pick a free number.
export XAUTHORITY="$run/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$XAUTHORITY" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 8 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1920x1080x24 \
  8>"$run/display" >"$run/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$run/display" ]; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "wine-run: Xvfb did not start" >&2
    cat "$run/xvfb.log" >&2
    exit 2
  fi
  sleep 0.05
done
display=$(tr -dc '0-9' <"$run/display")
xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie"
export DISPLAY=":$display"

# Where the stub's record is, for a program under test that wants to read it.
export VN_BROWSER_LOG="$state/browser-calls.log"
export VN_BROWSER_LOG_WIN="Z:$(printf '%s' "$state/browser-calls.log" | tr '/' '\\\\')"

# The stub that stands in for every browser: it records the address and returns.
if [ ! -x "$state/browser-stub" ]; then
  cat >"$state/browser-stub.new" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$state/browser-calls.log"
STUB
  chmod 755 "$state/browser-stub.new" && mv "$state/browser-stub.new" "$state/browser-stub"
fi

# First run: create the prefix and point Wine's browser launcher at the stub; a crash
# prints a backtrace instead of opening a dialog that would wait for a click.
if [ ! -f "$state/prefix.ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >"$state/wineboot.log" 2>&1
  stub_reg=$(printf '%s' "$state/browser-stub" | sed 's/\\/\\\\/g; s/"/\\"/g')
  cat >"$run/setup.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$stub_reg"
"Mailers"="$stub_reg"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  wine regedit /S "$run/setup.reg" >>"$state/wineboot.log" 2>&1
  wineserver -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-run: could not create the Wine prefix, see $state/wineboot.log" >&2
    exit 2
  fi
  touch "$state/prefix.ready"
fi

wine "$@"
status=$?
exit $status
