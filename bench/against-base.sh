#!/usr/bin/env bash
# The Windows builds of one checkout (this one, or OURS) against those of
# another (an earlier commit, built in a worktree of its own), under Wine,
# rounds of both taken in turn:
#   file:    the File Checksum run (bench_file_run.exe, MD5 and SHA-1) on a
#            file of FILE_MIB MiB: the run's median of three, each round
#   digests: bench_digests.exe md5+sha1, sha256 and sha512 from memory
#   scan:    the Scan Folder tab's worker (bench_scan.exe, the processors'
#            helpers) on 20,000 files of 1-64 KiB and on 200 files of 8 MiB
#            (bench/make-trees.py), as whole commands
# Each figure: the medians, and the median of each round's ratio base/ours
# (above 1: ours is faster; the aim: nothing below 0.97).
# usage: bench/against-base.sh BASE_CHECKOUT [OURS_CHECKOUT]   (both built:
#        tools/build x64 x86)
# BUILDS="x64 x86"; ROUNDS=5; FILE_MIB=512; WHAT="file digests scan".
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: bench/against-base.sh BASE_CHECKOUT [OURS_CHECKOUT]" >&2; exit 2; }
base=$1
ours_root=${2:-.}
rounds=${ROUNDS:-5}
file_mib=${FILE_MIB:-512}
read -r -a builds <<<"${BUILDS:-x64 x86}"
read -r -a what <<<"${WHAT:-file digests scan}"
for b in "${builds[@]}"; do
  for root in "$ours_root/out/build" "$base/out/build"; do
    for exe in bench_file_run bench_digests bench_scan; do
      [ -f "$root/$b/bench/$exe.exe" ] || { echo "against-base.sh: no $root/$b/bench/$exe.exe" >&2; exit 1; }
    done
  done
done
KORVANE_TMP=$(mktemp -d -t korvane-against-base.XXXXXX)
export KORVANE_TMP
source tools/lib/wine-env.sh
source bench/timing.sh
trap 'wine_env_stop; rm -rf "$KORVANE_TMP"' EXIT
note() { echo "against-base: $*" >&2; }
data=$KORVANE_TMP/data
mkdir -p "$data"
if [[ " ${what[*]} " == *" scan "* ]]; then
  note "making the scan's trees"
  python3 bench/make-trees.py "$data"
  cat "$data"/small/*/* "$data"/large/* >/dev/null
fi
head -c $((file_mib * 1048576)) /dev/urandom >"$data/file.bin"
wine_env_start || { note "no Wine prefix"; exit 1; }
dos() { echo "Z:${1//\//\\}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.3f", a / b; else print "-" }'; }

# compare BUILD NAME PARSE OURS... -- BASE...: both commands in turn for the
# rounds; PARSE says where a round's seconds come from (run_one).
results=()
compare() {
  local build=$1 name=$2 parse=$3
  shift 3
  local ours=() theirs=() o=() t=() p=() a b
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  for _ in $(seq "$rounds"); do
    a=$(run_one "$parse" "${ours[@]}")
    b=$(run_one "$parse" "${theirs[@]}")
    o+=("$a") t+=("$b") p+=("$(ratio "$b" "$a")")
  done
  results+=("$(printf '%-4s %-34s %9.3f %9.3f %8s  %s' "$build" "$name, s" \
    "$(printf '%s\n' "${o[@]}" | median)" "$(printf '%s\n' "${t[@]}" | median)" \
    "$(printf '%s\n' "${p[@]}" | median)" ">= 0.97")")
}
run_one() { # run_one PARSE COMMAND...: seconds
  local parse=$1
  shift
  case "$parse" in
    wall) timeit "$@" ;;
    run) "$@" | tr -d '\r' | sed -n 's/^  the run: *\([0-9.]*\) s$/\1/p' ;;
    median) "$@" | tr -d '\r' | sed -n 's/.* median \([0-9.]*\) s .*/\1/p' ;;
  esac
}

for build in "${builds[@]}"; do
  loader=$(wine_loader "$build")
  ours_dir=$ours_root/out/build/$build/bench
  base_dir=$base/out/build/$build/bench
  for w in "${what[@]}"; do
    case "$w" in
      file)
        f=$(dos "$data/file.bin")
        compare "$build" "File Checksum run, $file_mib MiB" run \
          "$loader" "$ours_dir/bench_file_run.exe" "$f" --rounds 3 -- \
          "$loader" "$base_dir/bench_file_run.exe" "$f" --rounds 3
        ;;
      digests)
        for set in md5+sha1 sha256 sha512; do
          compare "$build" "digests $set, 256 MiB" median \
            "$loader" "$ours_dir/bench_digests.exe" "$set" --rounds 3 -- \
            "$loader" "$base_dir/bench_digests.exe" "$set" --rounds 3
        done
        ;;
      scan)
        for tree in small large; do
          compare "$build" "scan $tree tree" wall \
            "$loader" "$ours_dir/bench_scan.exe" "$(dos "$data/$tree")" -- \
            "$loader" "$base_dir/bench_scan.exe" "$(dos "$data/$tree")"
        done
        ;;
    esac
  done
done

echo "== $(git -C "$ours_root" log -1 --format=%h) against $(git -C "$base" log -1 --format=%h), medians of $rounds rounds"
printf '%-4s %-34s %9s %9s %8s  %s\n' build figure ours base ratio target
printf '%s\n' "${results[@]}"
