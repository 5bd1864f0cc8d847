#!/bin/sh
# Runs the hash benchmark three times: the automatic paths against OpenSSL as
# it is; both without the SHA extensions (the SHA bit, bit 29 of the extended
# word, cleared for OpenSSL); then our portable paths against OpenSSL with its
# SIMD paths masked off.
#
# The mask (see OPENSSL_ia32cap(3)): in the first word clear SSSE3 (bit 41),
# XOP (bit 43) and AVX (bit 60), so OpenSSL falls back to its integer code;
# ":0" clears the whole extended word (BMI1/2, AVX2, SHA, AVX-512).
#
# usage: bench/hash.sh [path/to/bench_hash] [--rounds N]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../out/build/native/bench/bench_hash"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  bin=$1
  shift
fi
"$bin" "$@"
echo
OPENSSL_ia32cap=':~0x20000000' "$bin" --without sha "$@"
echo
OPENSSL_ia32cap='~0x10000A0000000000:0' "$bin" --portable "$@"
