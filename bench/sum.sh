#!/usr/bin/env bash
# korvane-sum (the x86-64 build under Wine) beside the native commands that
# do the same work, each pair timed whole by farm-bench --vs, in turn:
#   one kind:     korvane-sum -a sha256 FILE      vs sha256sum FILE
#   five kinds:   korvane-sum -a md5 ... -a sha512 FILE
#                                                 vs rhash --md5 --sha1 --sha256 --sha384 --sha512 FILE
#   a check:      korvane-sum -c SHA256SUMS        vs sha256sum -c SHA256SUMS
#                 (20,000 files of 1 to 64 KiB, bench/make-trees.py's small tree)
#   start-up:     korvane-sum --version            vs bench_nothing.exe (a console
#                 program that does nothing), both under Wine
# FILE is 1 GiB, read once before so that it is in the page cache. The
# ratio farm-bench prints is A/B in time: below 1, korvane-sum is faster;
# the figures to quote are B/A (its speed beside the peer's).
# usage: bench/sum.sh   (build first: tools/build x64); RUNS=... (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
build=${X64_BUILD:-out/build/x64}
sum=$(realpath out/x64/korvane-sum.exe)
nothing=$(realpath "$build/bench/bench_nothing.exe")
[ -f "$sum" ] && [ -f "$nothing" ] || { echo "sum.sh: build first (tools/build x64)" >&2; exit 1; }
dir=$(mktemp -d -t korvane-sum-bench.XXXXXX)
own_prefix=0
if [ -z "${WINEPREFIX:-}" ]; then export WINEPREFIX="$dir/prefix"; own_prefix=1; fi
# A prefix of its own has its server stopped before its folder goes.
trap '[ "$own_prefix" = 0 ] || wineserver -k 2>/dev/null; rm -rf "$dir"' EXIT
export WINEDEBUG=-all
wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true
wine64=/usr/lib/wine/wine64

python3 -c '
import sys
block = bytes(range(256)) * 4096
with open(sys.argv[1], "wb") as f:
    for _ in range(1024):
        f.write(block)' "$dir/big"
cat "$dir/big" >/dev/null
python3 bench/make-trees.py "$dir" >/dev/null
rm -rf "$dir/large"
(cd "$dir/small" && find . -type f -printf '%P\n' | sort | xargs -d '\n' sha256sum >"$dir/SHA256SUMS")
mv "$dir/SHA256SUMS" "$dir/small/"
cat "$dir"/small/*/* >/dev/null

echo "== one kind, 1 GiB page-cached"
(cd "$dir" && farm-bench -n "$runs" --timeout 600 --vs "sha256sum big" -- "$wine64" "$sum" -a sha256 big)
echo "== five kinds, 1 GiB page-cached"
(cd "$dir" && farm-bench -n "$runs" --timeout 900 --vs "rhash --md5 --sha1 --sha256 --sha384 --sha512 big" -- \
  "$wine64" "$sum" -a md5 -a sha1 -a sha256 -a sha384 -a sha512 big)
echo "== -c SHA256SUMS, 20,000 files of 1-64 KiB"
(cd "$dir/small" && farm-bench -n "$runs" --timeout 600 --vs "sha256sum -c --quiet SHA256SUMS" -- \
  "$wine64" "$sum" -c --quiet SHA256SUMS)
echo "== start-up: --version beside a console program that does nothing"
farm-bench -n 20 --warmup 3 --vs "$wine64 $nothing" -- "$wine64" "$sum" --version
