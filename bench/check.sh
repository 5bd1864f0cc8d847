#!/usr/bin/env bash
# Checking a SHA-256 checksum file through the engine's check runner, as the
# Check checksums window runs it, the Windows build under Wine (bench_check.exe LIST), beside
# sha256sum -c and rhash -c on the same tree and the same file:
#   small: 20,000 files of 1 to 64 KiB in 20 folders
#   large: 200 files of 8 MiB
# The file is written by sha256sum (text mode, names relative to the tree).
# Rounds of every command in turn, medians, files per second, MB/s and the
# ratios (above 1: Korvane is faster).
# usage: bench/check.sh   (build first: tools/build x64)
# X64_BUILD=... for another build folder; WINEPREFIX, when set, is used as it is;
# ROUNDS=... rounds (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
x64_build=${X64_BUILD:-out/build/x64}
exe=$x64_build/bench/bench_check.exe
[ -x "$exe" ] || { echo "check.sh: build $exe first (tools/build x64)" >&2; exit 1; }
dir=$(mktemp -d -t korvane-check.XXXXXX)
trap 'rm -rf "$dir"' EXIT

echo "making the trees in $dir" >&2
python3 bench/make-trees.py "$dir"
for tree in small large; do
  (cd "$dir/$tree" && find . -type f -printf '%P\n' | sort | xargs -d '\n' sha256sum >"$dir/$tree.sha256")
  mv "$dir/$tree.sha256" "$dir/$tree/SHA256SUMS"
done
cat "$dir"/small/*/* "$dir"/large/* >/dev/null

if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$dir/prefix"
fi
export WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true
wine64=/usr/lib/wine/wine64

source bench/timing.sh
for tree in small large; do
  list="$dir/$tree/SHA256SUMS"
  winlist="Z:${list//\//\\}"
  files=$(wc -l <"$list")
  mb=$(du -s --block-size=1 --apparent-size "$dir/$tree" | awk '{print $1 / 1e6}')
  # Every command must accept the tree before it is timed.
  "$wine64" "$exe" "$winlist" >/dev/null
  (cd "$dir/$tree" && sha256sum --quiet -c SHA256SUMS)
  (cd "$dir/$tree" && rhash --skip-ok -c SHA256SUMS >/dev/null)
  ours=() su=() rh=()
  for _ in $(seq "$rounds"); do
    ours+=("$(timeit "$wine64" "$exe" "$winlist")")
    su+=("$(cd "$dir/$tree" && timeit sha256sum --quiet -c SHA256SUMS)")
    rh+=("$(cd "$dir/$tree" && timeit rhash --skip-ok -c SHA256SUMS)")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  s=$(printf '%s\n' "${su[@]}" | median)
  r=$(printf '%s\n' "${rh[@]}" | median)
  printf '== %s tree (%d files, %.0f MB), medians of %d rounds\n' "$tree" "$files" "$mb" "$rounds"
  for row in "Korvane (Wine) $o" "sha256sum -c $s" "rhash -c $r"; do
    t=${row##* }
    name=${row% *}
    printf '  %-16s %7.3f s  %9.0f files/s  %7.1f MB/s\n' "$name" "$t" \
      "$(echo "$files / $t" | bc -l)" "$(echo "$mb / $t" | bc -l)"
  done
  printf '  ratio to sha256sum -c %.2f, to rhash -c %.2f\n' "$(echo "$s / $o" | bc -l)" \
    "$(echo "$r / $o" | bc -l)"
done
