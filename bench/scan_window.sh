#!/usr/bin/env bash
# The main window's answers while its Scan Folder tab scans a folder of many
# empty files (200,000 by default, one folder, default template): the real
# window in a fresh Wine prefix on a private Xvfb screen, probed with WM_NULL
# every 10 ms from another thread (bench_scan_window.exe); then the output
# area's own append cost as it fills, in batches of 1, 100 and 5,000 lines.
# usage: bench/scan_window.sh   (build first: tools/build x64, and x86 for both)
# FILES=... the files (default 200000); BUILDS="x64 x86" the builds to run;
# APPENDS=0 leaves out the append timings.
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-200000}
read -r -a builds <<<"${BUILDS:-x64 x86}"
KORVANE_TMP=$(mktemp -d -t korvane-window.XXXXXX)
export KORVANE_TMP
source tools/lib/wine-env.sh
cleanup() {
  wine_env_stop || true
  xvfb_stop || true
  rm -rf "$KORVANE_TMP"
}
trap cleanup EXIT
echo "making $files empty files" >&2
python3 - "$KORVANE_TMP/files" "$files" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
os.makedirs(root)
for i in range(count):
    open(os.path.join(root, "file-%06d.bin" % i), "wb").close()
PY
export WINEDEBUG=-all
unset DISPLAY
xvfb_start || { echo "scan_window.sh: no Xvfb" >&2; exit 1; }
wine_env_start || { echo "scan_window.sh: no Wine prefix" >&2; exit 1; }
winpath="Z:${KORVANE_TMP//\//\\}\\files"
for build in "${builds[@]}"; do
  exe=out/build/$build/bench/bench_scan_window.exe
  [ -x "$exe" ] || { echo "scan_window.sh: build $exe first (tools/build $build)" >&2; continue; }
  loader=$(wine_loader "$build")
  echo "== $build"
  "$loader" "$exe" "$winpath"
  [ "${APPENDS:-1}" = 0 ] || "$loader" "$exe" --appends "$files"
done
