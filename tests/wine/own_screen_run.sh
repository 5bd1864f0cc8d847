#!/usr/bin/env bash
# Runs tests that picture windows through Wine's screen in a copy of the
# run's prefix with a screen of its own: Wine's screen shows whatever lies
# topmost on the X display, and the desktops of the other prefixes that
# tests use beside it lie on the run's display.
#   own_screen_run.sh FOLDER LOADER PROGRAM ARGS...
# FOLDER is made for the run (dpi_prefix.sh, at KORVANE_SCREEN_DPI, 96 when
# unset) and removed after.
set -uo pipefail
folder=$1
loader=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
KORVANE_TMP=$(mktemp -d -t korvane-screen.XXXXXX)
export KORVANE_TMP
# shellcheck source=../../tools/lib/wine-env.sh
source "$root/tools/lib/wine-env.sh"
cleanup() {
  sh "$here/dpi_prefix.sh" cleanup "$folder"
  xvfb_stop
  rm -rf "$KORVANE_TMP"
}
trap cleanup EXIT
xvfb_start || exit 1
sh "$here/dpi_prefix.sh" setup "$folder" "${KORVANE_SCREEN_DPI:-96}" || exit 1
rc=0
WINEPREFIX="$folder" timeout -k 10 540 "$loader" "$@" || rc=$?
exit "$rc"
