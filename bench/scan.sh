#!/usr/bin/env bash
# The folder scan of the Windows build under Wine, through the Scan Folder
# tab's own worker (default template: MD5 and SHA-1, recursive) with 1, 2, 4
# and 8 files digested at once and one per processor, beside rhash -r (one
# thread) printing the same facts and hashdeep -r -j<processors> computing
# the same digests, on two trees in the page cache:
#   small: 20,000 files of 1 to 64 KiB in 20 folders
#   large: 200 files of 8 MiB
# Rounds of every command in turn, medians, the ratios; then where the
# scan's time goes (enumeration, opening, mapping, hashing) with one helper
# and with one per processor.
# usage: bench/scan.sh   (build first: tools/build x64)
# X64_BUILD=... for another build folder; WINEPREFIX, when set, is used as it is;
# ROUNDS=... rounds (default 5); HELPERS="1 2 4 8 ..." the helper counts;
# BASE_BUILD=... the build folder of an earlier commit, whose bench_scan.exe
# runs in the same rounds, with each helper count's ratio to it;
# TREES="small large" the trees to time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
cores=$(nproc)
read -r -a helper_counts <<<"${HELPERS:-1 2 4 8 $cores}"
command -v hashdeep >/dev/null || {
  echo "scan.sh: installing hashdeep" >&2
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    hashdeep >/dev/null
}
x64_build=${X64_BUILD:-out/build/x64}
exe=$x64_build/bench/bench_scan.exe
[ -x "$exe" ] || { echo "scan.sh: build $exe first (tools/build x64)" >&2; exit 1; }
base_exe=
if [ -n "${BASE_BUILD:-}" ]; then
  base_exe=$BASE_BUILD/bench/bench_scan.exe
  [ -x "$base_exe" ] || { echo "scan.sh: no $base_exe" >&2; exit 1; }
fi
read -r -a trees <<<"${TREES:-small large}"
dir=$(mktemp -d -t korvane-scan.XXXXXX)
trap 'rm -rf "$dir"' EXIT

echo "making the trees in $dir" >&2
python3 bench/make-trees.py "$dir"
cat "$dir"/small/*/* "$dir"/large/* >/dev/null

own_prefix=0
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$dir/prefix"
  own_prefix=1
fi
export WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true
wine64=/usr/lib/wine/wine64

source bench/timing.sh
ratio() { echo "$1 / $2" | bc -l; }
for tree in "${trees[@]}"; do
  winpath="Z:${dir//\//\\}\\$tree"
  declare -A ours=() base=()
  rh=() hd=()
  for _ in $(seq "$rounds"); do
    for n in "${helper_counts[@]}"; do
      ours[$n]+="$(timeit "$wine64" "$exe" "$winpath" --helpers "$n") "
      [ -z "$base_exe" ] || base[$n]+="$(timeit "$wine64" "$base_exe" "$winpath" --helpers "$n") "
    done
    rh+=("$(timeit rhash -r --printf='%p|%f|%s|%M|%H\n' "$dir/$tree")")
    hd+=("$(timeit hashdeep -r -j"$cores" -c md5,sha1 "$dir/$tree")")
  done
  r=$(printf '%s\n' "${rh[@]}" | median); h=$(printf '%s\n' "${hd[@]}" | median)
  printf '== %s tree, medians of %d rounds: rhash -r %6.3f s  hashdeep -j%d %6.3f s\n' "$tree" \
    "$rounds" "$r" "$cores" "$h"
  for n in "${helper_counts[@]}"; do
    # shellcheck disable=SC2086
    a=$(printf '%s\n' ${ours[$n]} | median)
    printf '   ours (Wine), %2d helpers %6.3f s  vs rhash %.3f  vs hashdeep %.3f\n' "$n" "$a" \
      "$(ratio "$r" "$a")" "$(ratio "$h" "$a")"
    if [ -n "$base_exe" ]; then
      # shellcheck disable=SC2086
      b=$(printf '%s\n' ${base[$n]} | median)
      printf '   earlier build, %2d helpers %6.3f s  (ours %.3fx as fast)\n' "$n" "$b" "$(ratio "$b" "$a")"
    fi
  done
  for n in 1 "$cores"; do
    "$wine64" "$exe" "$winpath" --split --rounds "$rounds" --helpers "$n"
  done
  unset ours base
done
[ "$own_prefix" -eq 0 ] || wineserver -k || true
