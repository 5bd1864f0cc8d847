#!/usr/bin/env bash
# Whole-file digests on a 1 GiB file in the page cache:
#  1. natively, GenerateFileChecksums beside the same objects fed from memory;
#  2. as whole commands, ours beside rhash and 7-Zip on the same file, rounds
#     taken in turn, medians;
#  3. the Windows build under Wine (each 1 MiB map and unmap costs a round
#     trip to the Wine server there).
# usage: bench/files.sh [SIZE_MIB]   (build first: tools/build native x64)
# Build folders other than out/build/<preset>: NATIVE_BUILD=... X64_BUILD=...
# WINEPREFIX, when set, is used as it is instead of a fresh prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1024}
rounds=5
native_build=${NATIVE_BUILD:-out/build/native}
x64_build=${X64_BUILD:-out/build/x64}
dir=$(mktemp -d -t korvane-bench.XXXXXX)
trap 'rm -rf "$dir"' EXIT
file="$dir/data.bin"
head -c $((size * 1048576)) /dev/urandom >"$file"
cat "$file" >/dev/null
native=$native_build/bench/bench_files

echo "== in one process (native)"
"$native" "$file" --rounds "$rounds" --md5-only
"$native" "$file" --rounds "$rounds"

source bench/timing.sh
compare() { # compare LABEL -- OURS... -- THEIRS...
  local label=$1; shift; shift
  local ours=() theirs=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done; shift
  theirs=("$@")
  local a=() b=() i
  for i in $(seq "$rounds"); do a+=("$(timeit "${ours[@]}")"); b+=("$(timeit "${theirs[@]}")"); done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median); mb=$(printf '%s\n' "${b[@]}" | median)
  printf '  %-40s ours %6.3f s  theirs %6.3f s  speed ratio %.3f\n' "$label" "$ma" "$mb" "$(echo "$mb / $ma" | bc -l)"
}
echo "== whole commands (native), ${size} MiB"
compare "MD5 vs 7zz h -scrcMD5" -- "$native" --once --md5-only "$file" -- 7zz h -scrcMD5 "$file"
compare "MD5 vs rhash --md5" -- "$native" --once --md5-only "$file" -- rhash --md5 "$file"
compare "all five vs rhash (all five)" -- "$native" --once "$file" -- \
  rhash --md5 --sha1 --sha256 --sha384 --sha512 "$file"

exe=$x64_build/bench/bench_files.exe
if [ -x "$exe" ]; then
  echo "== Windows x64 build under Wine"
  own_prefix=0
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$dir/prefix"
    own_prefix=1
  fi
  export WINEDEBUG=-all
  wineboot -i >/dev/null 2>&1
  wineserver -p 2>/dev/null || true  # a given prefix may have its server running already
  winfile="Z:${file//\//\\}"
  /usr/lib/wine/wine64 "$exe" "$winfile" --rounds "$rounds" --md5-only
  /usr/lib/wine/wine64 "$exe" "$winfile" --rounds "$rounds"
  compare "all five under Wine vs rhash (native)" -- /usr/lib/wine/wine64 "$exe" --once "$winfile" -- \
    rhash --md5 --sha1 --sha256 --sha384 --sha512 "$file"
  [ "$own_prefix" -eq 0 ] || wineserver -k || true
fi
