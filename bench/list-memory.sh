#!/usr/bin/env bash
# The real Korvane.exe under Wine given a very long checksum file and a file
# that is no checksum file at all in its Check checksums window, driven from
# outside (korvane-probe check), each in a fresh start of the program:
#   LINES lines naming files that do not exist: the time from Check list
#     to the first rows in the list (its item count above 0), to all LINES
#     rows, and to the final summary; the window's worst answer to WM_NULL
#   RANDOM_MIB MiB of random bytes: the time until the window is done with
#     it (a message box, or the summary final) (target: within 10 s)
# and for each the memory of the program's process, read by the probe
# (GetProcessMemoryInfo, in the same prefix) every 50 ms: the most private
# bytes seen, and the peak working set (target: below 300 MB for x64, 200 MB
# for x86).
# usage: bench/list-memory.sh [LINES] [RANDOM_MIB]   (defaults 1000000, 500;
#        build first: tools/build x64 x86)
# BUILDS="x64 x86"; TIMEOUT=600 seconds the long list may take, RANDOM_TIMEOUT=120
# for the random bytes; BUILD_ROOT, PROGRAM_ROOT as in check-window.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
random_mib=${2:-500}
timeout_ms=$((${TIMEOUT:-600} * 1000))
random_timeout_ms=$((${RANDOM_TIMEOUT:-120} * 1000))
read -r -a builds <<<"${BUILDS:-x64 x86}"
build_root=${BUILD_ROOT:-out/build}
program_root=${PROGRAM_ROOT:-out}
for b in "${builds[@]}"; do
  for f in "$program_root/$b/Korvane.exe" "$build_root/$b/tests/e2e/korvane-probe.exe"; do
    [ -f "$f" ] || { echo "list-memory.sh: no $f (tools/build $b)" >&2; exit 1; }
  done
done
KORVANE_TMP=$(mktemp -d -t korvane-list-memory.XXXXXX)
export KORVANE_TMP BUILD_ROOT=$build_root
source bench/window-env.sh
trap 'window_env_stop; rm -rf "$KORVANE_TMP"' EXIT
note() { echo "list-memory: $*" >&2; }

note "making $lines lines and $random_mib MiB of random bytes in $KORVANE_TMP/data"
python3 bench/make-check-tree.py "$KORVANE_TMP/data" 0 --lines "$lines" --random "$random_mib"
long=$KORVANE_TMP/data/tree/LINES.sha256
random=$KORVANE_TMP/data/random.sha256
window_env_start || { note "no Wine prefix or screen"; exit 1; }
export PROBE_LIMIT=$(((timeout_ms > random_timeout_ms ? timeout_ms : random_timeout_ms) / 1000 + 120))

row() { printf '%-4s %-46s %12s  %s\n' "$@"; }
mb() { awk -v m="$1" 'BEGIN { if (m == "") print "-"; else printf "%.0f", m * 1048576 / 1e6 }'; }
table=()
for build in "${builds[@]}"; do
  limit=300
  [ "$build" = x64 ] || limit=200
  out=$KORVANE_TMP/$build.long
  korvane_start "$build" "$program_root/$build/Korvane.exe" || { note "$build: Korvane did not start"; exit 1; }
  probe "$build" check "$long" --rows "$lines" --timeout "$timeout_ms" >"$out" ||
    note "$build: the long list's check did not end within $((timeout_ms / 1000)) s"
  korvane_stop
  note "$build long list: $(tr '\n' ';' <"$out")"
  table+=("$(row "$build" "$lines lines: first rows, ms" "$(field 'first rows' <"$out")" -)")
  table+=("$(row "$build" "$lines lines: all rows, ms" "$(field 'all rows' <"$out")" -)")
  table+=("$(row "$build" "$lines lines: summary final, ms" "$(field final <"$out")" -)")
  table+=("$(row "$build" "$lines lines: worst WM_NULL answer, ms" "$(field 'answer worst' <"$out")" -)")
  table+=("$(row "$build" "$lines lines: most private bytes seen, MB" "$(mb "$(field 'private most seen' <"$out")")" "< $limit")")
  table+=("$(row "$build" "$lines lines: peak working set, MB" "$(mb "$(field 'working set peak' <"$out")")" "< $limit")")
  [ -z "$(field 'timed out' <"$out")" ] || table+=("$(row "$build" "  (the run did not end within the time allowed)" "$((timeout_ms / 1000)) s" -)")

  out=$KORVANE_TMP/$build.random
  korvane_start "$build" "$program_root/$build/Korvane.exe" || { note "$build: Korvane did not start"; exit 1; }
  probe "$build" check "$random" --timeout "$random_timeout_ms" >"$out" ||
    note "$build: the random bytes were not done with within $((random_timeout_ms / 1000)) s"
  korvane_stop
  note "$build random bytes: $(tr '\n' ';' <"$out")"
  done_ms=$(field final <"$out")
  [ "$done_ms" != - ] || done_ms="> $random_timeout_ms"
  table+=("$(row "$build" "$random_mib MiB random: done with, ms" "$done_ms" "<= 10000")")
  how="$(field message <"$out")$(field summary <"$out")"
  [ -n "$how" ] || how="nothing shown, $(field rows <"$out") rows"
  [ -z "$(field 'window gone' <"$out")" ] || how="$how; the window went away"
  table+=("$(row "$build" "$random_mib MiB random: how" "$how" -)")
  table+=("$(row "$build" "$random_mib MiB random: worst WM_NULL answer, ms" "$(field 'answer worst' <"$out")" -)")
  table+=("$(row "$build" "$random_mib MiB random: most private bytes seen, MB" "$(mb "$(field 'private most seen' <"$out")")" "< $limit")")
  table+=("$(row "$build" "$random_mib MiB random: peak working set, MB" "$(mb "$(field 'working set peak' <"$out")")" "< $limit")")
done

echo "== Check checksums window: a long list and random bytes (MB = 10^6 bytes)"
row build figure Korvane target
printf '%s\n' "${table[@]}"
