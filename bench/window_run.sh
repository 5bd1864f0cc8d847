#!/usr/bin/env bash
# The File Checksum run of the real program beside its own worker: the
# program started on a private virtual screen in a fresh Wine prefix, Hash
# pressed from outside (korvane-probe time-run) and the time taken from the
# press until the digests are in the window; then bench_file_run, the tab's
# worker alone in the same build, on the same file. Both builds.
# usage: bench/window_run.sh [SIZE_MIB] [KINDS] [ROUNDS]
#   (build first: tools/build x64 x86; KINDS such as md5,sha1, all five by
#   default; ROUNDS 5)
# The programs are those staged in out/<build>/; the probe and the worker's
# benchmark come from out/build/<build>/ (or X64_BUILD=..., X86_BUILD=...).
# BUILDS="x64" for one build only.
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1024}
kinds=${2:-md5,sha1,sha256,sha384,sha512}
rounds=${3:-5}
KORVANE_TMP=$(mktemp -d -t korvane-bench.XXXXXX)
export KORVANE_TMP
source tools/lib/wine-env.sh
korvane_pid=
cleanup() {
  [ -z "$korvane_pid" ] || kill "$korvane_pid" 2>/dev/null || true
  wine_env_stop
  xvfb_stop
  rm -rf "$KORVANE_TMP"
}
trap cleanup EXIT
file="$KORVANE_TMP/data.bin"
head -c $((size * 1048576)) /dev/urandom >"$file"
cat "$file" >/dev/null
winfile="Z:${file//\//\\}"
unset DISPLAY
xvfb_start
wine_env_start
source bench/timing.sh

for build in ${BUILDS:-x64 x86}; do
  case $build in
    x64) folder=${X64_BUILD:-out/build/x64} ;;
    x86) folder=${X86_BUILD:-out/build/x86} ;;
  esac
  loader=$(wine_loader "$build")
  probe="$folder/tests/e2e/korvane-probe.exe"
  exe="out/$build/Korvane.exe"
  echo "== $build, $kinds, ${size} MiB"
  "$loader" "$exe" >"$KORVANE_TMP/korvane.log" 2>&1 </dev/null &
  korvane_pid=$!
  "$loader" "$probe" accept >/dev/null
  "$loader" "$probe" time-run "$file" "$kinds" "$rounds" | tee "$KORVANE_TMP/runs.txt"
  printf '  the window, click to digests (median of %s): %s s\n' "$rounds" \
    "$(sed -n 's/^run: //p' "$KORVANE_TMP/runs.txt" | median)"
  "$loader" "$probe" close >/dev/null
  wait "$korvane_pid" || true
  korvane_pid=
  all=()
  [ "$kinds" = md5,sha1 ] || all=(--all-five)
  "$loader" "$folder/bench/bench_file_run.exe" "$winfile" --rounds "$rounds" "${all[@]}"
done
