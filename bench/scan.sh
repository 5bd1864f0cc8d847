#!/usr/bin/env bash
# The folder scan of the Windows build under Wine, through the Scan Folder
# tab's own worker (default template: MD5 and SHA-1, recursive), beside
# rhash -r printing the same facts, on two trees in the page cache:
#   small: 20,000 files of 1 to 64 KiB in 20 folders
#   large: 200 files of 8 MiB
# Rounds of ours and theirs in turn, medians, the ratio; then where the
# scan's time goes (enumeration, opening, mapping, hashing).
# usage: bench/scan.sh   (build first: tools/build x64)
# X64_BUILD=... for another build folder; WINEPREFIX, when set, is used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
x64_build=${X64_BUILD:-out/build/x64}
exe=$x64_build/bench/bench_scan.exe
[ -x "$exe" ] || { echo "scan.sh: build $exe first (tools/build x64)" >&2; exit 1; }
dir=$(mktemp -d -t korvane-scan.XXXXXX)
trap 'rm -rf "$dir"' EXIT

echo "making the trees in $dir" >&2
python3 - "$dir" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(7)
for d in range(20):
    folder = os.path.join(root, "small", f"d{d:02}")
    os.makedirs(folder)
    for i in range(1000):
        with open(os.path.join(folder, f"f{i:04}.bin"), "wb") as f:
            f.write(rng.randbytes(rng.randint(1, 64) * 1024))
folder = os.path.join(root, "large")
os.makedirs(folder)
block = rng.randbytes(8 << 20)
for i in range(200):
    with open(os.path.join(folder, f"f{i:03}.bin"), "wb") as f:
        f.write(block[i:] + block[:i])
PY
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

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
timeit() { local s e; s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N); echo "$e - $s" | bc -l; }
for tree in small large; do
  winpath="Z:${dir//\//\\}\\$tree"
  ours=() theirs=()
  for _ in $(seq "$rounds"); do
    ours+=("$(timeit "$wine64" "$exe" "$winpath")")
    theirs+=("$(timeit rhash -r --printf='%p|%f|%s|%M|%H\n' "$dir/$tree")")
  done
  a=$(printf '%s\n' "${ours[@]}" | median); b=$(printf '%s\n' "${theirs[@]}" | median)
  printf '== %s tree: ours (Wine) %6.3f s  rhash %6.3f s  speed ratio %.3f\n' "$tree" "$a" "$b" \
    "$(echo "$b / $a" | bc -l)"
  "$wine64" "$exe" "$winpath" --split --rounds "$rounds"
done
[ "$own_prefix" -eq 0 ] || wineserver -k || true
