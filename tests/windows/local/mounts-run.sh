#!/bin/sh
# Runs a test command with two real mounts made for it: a read-only view of a folder
# and a tiny tmpfs that the test fills, so that a read-only folder and a full disk
# are the system's own answers, not a stand-in's. Wine runs as root here and root
# writes anyway into a folder that is only marked read-only; a read-only mount
# refuses even root.
#
#   mounts-run.sh <command> [arguments...]
#
# The mounts live in a mount namespace of the run's own, so they go with its last
# process even when the run is killed; they are also unmounted on the way out. The
# command sees (as Wine paths):
#   VN_YAZILIR      a writable folder
#   VN_SALT_OKUNUR  the same folder, mounted read-only
#   VN_KUCUK_DISK   a 1 MiB tmpfs
# or, where mounting is not permitted, VN_BAGLAMA_YOK with the reason; the test
# skips then.
set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi

if [ -z "${VN_BAGLAMA_ICINDE:-}" ]; then
  if neden=$(unshare --mount --propagation private true 2>&1); then
    VN_BAGLAMA_ICINDE=1 exec unshare --mount --propagation private sh "$0" "$@"
  fi
  VN_BAGLAMA_YOK="no mount namespace may be made here (unshare --mount: ${neden:-refused})"
  export VN_BAGLAMA_YOK
  exec "$@"
fi
unset VN_BAGLAMA_ICINDE

base=$(mktemp -d "${TMPDIR:-/tmp}/vn-baglama.XXXXXX") || exit 2
mkdir "$base/yazilir" "$base/salt" "$base/kucuk" || exit 2
cleanup() {
  umount "$base/salt" 2>/dev/null
  umount "$base/kucuk" 2>/dev/null
  rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

wine_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

if ! neden=$( { mount --bind "$base/yazilir" "$base/salt" && mount -o remount,bind,ro "$base/salt" &&
                mount -t tmpfs -o size=1m,mode=0777 vn-kucuk-disk "$base/kucuk"; } 2>&1); then
  VN_BAGLAMA_YOK="mounting is not permitted here: ${neden:-refused}"
  export VN_BAGLAMA_YOK
else
  VN_YAZILIR=$(wine_path "$base/yazilir")
  VN_SALT_OKUNUR=$(wine_path "$base/salt")
  VN_KUCUK_DISK=$(wine_path "$base/kucuk")
  export VN_YAZILIR VN_SALT_OKUNUR VN_KUCUK_DISK
fi

"$@"
status=$?
exit $status
