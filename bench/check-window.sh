#!/usr/bin/env bash
# The real Korvane.exe under Wine checking a SHA-256 checksum file in its
# Check checksums window, driven from outside as a person drives it (the
# window opened from the File menu, the checksum-file field set, Check list
# pressed, the summary waited for: korvane-probe check), against Wine's
# floor for the same files: each listed file opened, read with one ReadFile
# and closed, on as many threads as the window checks files at once
# (bench_floor.exe). Two lists of FILES lines:
#   present: FILES files of 1-4 KiB, checked (target: at least 0.8 of the
#            floor's speed)
#   missing: the same lines naming files that do not exist (target: within
#            3 times the floor's time for as many failed opens)
# Each round runs the window's check and then the floor, in one prefix, the
# program kept open; medians of the rounds, the ratio of each round's pair
# (median), and the window's worst answer to WM_NULL (sent every 10 ms)
# over all rounds.
# usage: bench/check-window.sh [FILES]   (default 50000; build first:
#        tools/build x64 x86)
# BUILDS="x64 x86" the builds; ROUNDS=3; TIMEOUT=600 seconds a check may take;
# BUILD_ROOT=out/build and PROGRAM_ROOT=out: another checkout's build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-50000}
rounds=${ROUNDS:-3}
timeout_ms=$((${TIMEOUT:-600} * 1000))
read -r -a builds <<<"${BUILDS:-x64 x86}"
build_root=${BUILD_ROOT:-out/build}
program_root=${PROGRAM_ROOT:-out}
for b in "${builds[@]}"; do
  for f in "$program_root/$b/Korvane.exe" "$build_root/$b/bench/bench_floor.exe" \
    "$build_root/$b/tests/e2e/korvane-probe.exe"; do
    [ -f "$f" ] || { echo "check-window.sh: no $f (tools/build $b)" >&2; exit 1; }
  done
done
KORVANE_TMP=$(mktemp -d -t korvane-check-window.XXXXXX)
export KORVANE_TMP BUILD_ROOT=$build_root
source bench/window-env.sh
source bench/timing.sh
trap 'window_env_stop; rm -rf "$KORVANE_TMP"' EXIT
note() { echo "check-window: $*" >&2; }

note "making $files files in $KORVANE_TMP/data"
python3 bench/make-check-tree.py "$KORVANE_TMP/data" "$files"
tree=$KORVANE_TMP/data/tree
find "$tree" -type f -exec cat {} + >/dev/null
window_env_start || { note "no Wine prefix or screen"; exit 1; }
export PROBE_LIMIT=$((timeout_ms / 1000 + 120))
dos() { echo "Z:${1//\//\\}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf (a / b >= 100 ? "%.0f" : "%.3g"), a / b; else print "-" }'; }

table=()
for build in "${builds[@]}"; do
  loader=$(wine_loader "$build")
  floor_exe=$build_root/$build/bench/bench_floor.exe
  korvane_start "$build" "$program_root/$build/Korvane.exe" || { note "$build: Korvane did not start"; exit 1; }
  for kind in present missing; do
    list=$tree/SHA256SUMS
    [ "$kind" = present ] || list=$tree/MISSING.sha256
    ours=() floors=() pairs=() worst=0 threads=
    for r in $(seq "$rounds"); do
      out=$KORVANE_TMP/$build.$kind.$r
      probe "$build" check "$list" --rows "$files" --timeout "$timeout_ms" >"$out" ||
        note "$build $kind round $r: the check did not end ($(field error <"$out")$(field 'timed out' <"$out"))"
      "$loader" "$floor_exe" "$(dos "$list")" >"$out.floor"
      k=$(field final <"$out")
      fl=$(sed -n 's/^floor: \([0-9.]*\) ms.*/\1/p' "$out.floor")
      threads=$(sed -n 's/.* threads \([0-9]*\) .*/\1/p' "$out.floor")
      w=$(field 'answer worst' <"$out")
      note "$build $kind round $r: window $k ms (worst answer $w ms, first rows $(field 'first rows' <"$out") ms), floor $fl ms"
      [ "$k" != - ] || k=$timeout_ms
      # present: the speed against the floor's; missing: the time against its.
      if [ "$kind" = present ]; then p=$(ratio "$fl" "$k"); else p=$(ratio "$k" "$fl"); fi
      ours+=("$k") floors+=("$fl") pairs+=("$p")
      worst=$(awk -v a="$worst" -v b="$w" 'BEGIN { print (b > a ? b : a) }')
    done
    o=$(printf '%s\n' "${ours[@]}" | median)
    f=$(printf '%s\n' "${floors[@]}" | median)
    p=$(printf '%s\n' "${pairs[@]}" | median)
    if [ "$kind" = present ]; then
      table+=("$(printf '%-4s %-44s %10.0f %10.0f %8s  %s' "$build" "check $files files, ms (speed: floor/ours)" \
        "$o" "$f" "$p" ">= 0.8")")
    else
      table+=("$(printf '%-4s %-44s %10.0f %10.0f %8s  %s' "$build" "check $files missing, ms (time: ours/floor)" \
        "$o" "$f" "$p" "<= 3")")
    fi
    table+=("$(printf '%-4s %-44s %10s %10s %8s  %s' "$build" "  worst WM_NULL answer, ms ($kind)" "$worst" - - -)")
    last=$KORVANE_TMP/$build.$kind.$rounds
    table+=("$(printf '%-4s %-44s %10s %10s %8s  %s' "$build" "  first rows, ms ($kind, last round)" \
      "$(field 'first rows' <"$last")" - - -)")
  done
  korvane_stop
done

echo "== Check checksums window against Wine's floor (open + one ReadFile + close, $threads threads), medians of $rounds rounds"
printf '%-4s %-44s %10s %10s %8s  %s\n' build figure Korvane floor ratio target
printf '%s\n' "${table[@]}"
