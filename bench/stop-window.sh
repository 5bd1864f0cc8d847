#!/usr/bin/env bash
# How the real Korvane.exe under Wine answers while it works on FILES files,
# and how fast its Stop takes, driven from outside (korvane-probe), both
# builds:
#   check: the Check checksums window checking their SHA-256 list
#   scan:  the Scan Folder tab scanning their folder (mask *, recursive,
#          the default MD5 and SHA-1 lines)
# Stop is pressed (a posted click) STOP_AFTER ms after the start, once it is
# enabled; the figures: the window's worst answer to WM_NULL (sent every
# 10 ms) from the start to the end, and the time from the press to Stop's
# disabling and to the final summary (target: 100 ms at most).
# usage: bench/stop-window.sh [FILES]   (default 200000; build first:
#        tools/build x64 x86)
# BUILDS="x64 x86"; STOP_AFTER=3000; TIMEOUT=600 seconds a run may take;
# BUILD_ROOT, PROGRAM_ROOT as in check-window.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-200000}
stop_after=${STOP_AFTER:-3000}
timeout_ms=$((${TIMEOUT:-600} * 1000))
read -r -a builds <<<"${BUILDS:-x64 x86}"
build_root=${BUILD_ROOT:-out/build}
program_root=${PROGRAM_ROOT:-out}
for b in "${builds[@]}"; do
  for f in "$program_root/$b/Korvane.exe" "$build_root/$b/tests/e2e/korvane-probe.exe"; do
    [ -f "$f" ] || { echo "stop-window.sh: no $f (tools/build $b)" >&2; exit 1; }
  done
done
KORVANE_TMP=$(mktemp -d -t korvane-stop-window.XXXXXX)
export KORVANE_TMP BUILD_ROOT=$build_root
source bench/window-env.sh
trap 'window_env_stop; rm -rf "$KORVANE_TMP"' EXIT
note() { echo "stop-window: $*" >&2; }

note "making $files files in $KORVANE_TMP/data"
python3 bench/make-check-tree.py "$KORVANE_TMP/data" "$files"
tree=$KORVANE_TMP/data/tree
mkdir "$KORVANE_TMP/data/lists"
mv "$tree/SHA256SUMS" "$tree/MISSING.sha256" "$KORVANE_TMP/data/lists/"
# The list names the files from beside the tree.
sed 's#  #  tree/#' "$KORVANE_TMP/data/lists/SHA256SUMS" >"$KORVANE_TMP/data/SHA256SUMS"
find "$tree" -type f -exec cat {} + >/dev/null
window_env_start || { note "no Wine prefix or screen"; exit 1; }
export PROBE_LIMIT=$((timeout_ms / 1000 + 120))

row() { printf '%-4s %-44s %10s  %s\n' "$@"; }
table=()
for build in "${builds[@]}"; do
  korvane_start "$build" "$program_root/$build/Korvane.exe" || { note "$build: Korvane did not start"; exit 1; }
  for what in check scan; do
    out=$KORVANE_TMP/$build.$what
    if [ "$what" = check ]; then
      probe "$build" check "$KORVANE_TMP/data/SHA256SUMS" --rows "$files" --stop-after "$stop_after" \
        --timeout "$timeout_ms" >"$out" || note "$build: the check did not end"
    else
      probe "$build" scan "$tree" --mask '*' --stop-after "$stop_after" --timeout "$timeout_ms" \
        >"$out" || note "$build: the scan did not end"
    fi
    note "$build $what: $(tr '\n' ';' <"$out")"
    table+=("$(row "$build" "$what: worst WM_NULL answer, ms" "$(field 'answer worst' <"$out")" "<= 100")")
    table+=("$(row "$build" "$what: Stop pressed at, ms" "$(field 'stop pressed' <"$out")" -)")
    table+=("$(row "$build" "$what: Stop pressed -> Stop disabled, ms" "$(field 'stop disabled after' <"$out")" "<= 100")")
    table+=("$(row "$build" "$what: Stop pressed -> summary final, ms" "$(field 'stop final after' <"$out")" "<= 100")")
    table+=("$(row "$build" "$what: summary" "$(field summary <"$out")" -)")
  done
  korvane_stop
done

echo "== Answers and Stop during a check and a scan of $files files (Stop pressed at $stop_after ms or once enabled)"
row build figure Korvane target
printf '%s\n' "${table[@]}"
