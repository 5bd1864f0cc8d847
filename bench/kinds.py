#!/usr/bin/env python3
"""The newer kinds (BLAKE3, SHA3-256, SHA3-512, XXH3-128, CRC32) on one
thread beside their peers, in rounds taken in turn (ours, theirs, ours...),
over a page-cached file of 1 GiB whose byte i is i mod 251 (made in a
temporary folder and removed after) or the same bytes in memory. Prints each
side's median in MB/s (10^6 bytes) and the median of the paired ratios
ours/theirs: above 1, Korvane is faster.

  bench/kinds.py [--rounds N] [--build DIR] [--wine]

--wine then runs bench_kinds.exe of the i386 and the x86-64 builds under
Wine in turn, in memory, and prints each kind's ratio i386/x86-64 (in a
fresh prefix unless WINEPREFIX is set). Build first: tools/build native (and
x64 x86 for --wine).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GIB = 1 << 30


def make_file(folder):
    path = os.path.join(folder, "giant")
    period = bytes(i % 251 for i in range(251)) * 4096  # a whole number of periods
    with open(path, "wb") as out:
        left = GIB
        while left > 0:
            out.write(period[:left])
            left -= min(left, len(period))
    with open(path, "rb") as f:  # into the page cache
        while f.read(1 << 24):
            pass
    return path


def wall(cmd):
    """Seconds of a whole command, its output dropped."""
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def ours_rate(cmd):
    """MB/s that bench_kinds reports for its one round."""
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return float(re.search(r"median ([0-9.]+) MB/s", out).group(1))


def openssl_rate(name):
    out = subprocess.run(["openssl", "speed", "-evp", name, "-bytes", str(1 << 20),
                          "-seconds", "2"], check=True, capture_output=True, text=True).stdout
    # The last line: "sha3-256   630194.18k" (thousands of bytes per second).
    return float(out.strip().splitlines()[-1].split()[-1].rstrip("k")) / 1000


def xxhsum_rate():
    out = subprocess.run(["xxhsum", "-H2", "-b11", "-i3"], check=True, capture_output=True,
                         text=True)
    text = (out.stdout + out.stderr).replace("\r", "\n")
    its = [float(m) for m in re.findall(r"102400 ->\s+([0-9]+) it/s", text)]
    return max(its) * 102400 / 1e6


def zlib_rate(data):
    start = time.perf_counter()
    zlib.crc32(data)
    return len(data) / (time.perf_counter() - start) / 1e6


def compare(label, ours, theirs, rounds):
    """Rounds in turn; each side a function giving MB/s."""
    a, b = [], []
    for _ in range(rounds):
        a.append(ours())
        b.append(theirs())
    ratios = [x / y for x, y in zip(a, b)]
    print(f"{label:<44} {statistics.median(a):>9.0f} {statistics.median(b):>9.0f} "
          f"{statistics.median(ratios):>6.2f}x")


def native(args):
    exe = os.path.join(args.build, "bench", "bench_kinds")
    folder = tempfile.mkdtemp(prefix="korvane-kinds-")
    try:
        f = make_file(folder)
        mb = GIB / 1e6
        rate_of = lambda cmd: (lambda: mb / wall(cmd))
        mem = lambda kind, block: (lambda: ours_rate(
            [exe, kind, "--mib", "1024", "--block", str(block), "--rounds", "1"]))
        print(f"{'one thread, 1 GiB':<44} {'ours':>9} {'theirs':>9} {'ratio':>7}")
        compare("BLAKE3 file vs b3sum --num-threads 1", rate_of([exe, "blake3", "--file", f,
                "--rounds", "1"]), rate_of(["b3sum", "--num-threads", "1", f]), args.rounds)
        compare("BLAKE3 file vs b3sum, all threads (report)", rate_of([exe, "blake3", "--file",
                f, "--rounds", "1"]), rate_of(["b3sum", f]), args.rounds)
        for kind in ("sha3-256", "sha3-512"):
            compare(f"{kind.upper()} 1 MiB digests vs openssl speed", mem(kind, 1 << 20),
                    lambda k=kind: openssl_rate(k), args.rounds)
            compare(f"{kind.upper()} file vs openssl dgst", rate_of([exe, kind, "--file", f,
                    "--rounds", "1"]), rate_of(["openssl", "dgst", "-" + kind, f]), args.rounds)
        compare("XXH3-128 100 KB digests vs xxhsum -H2 -b", mem("xxh3-128", 102400), xxhsum_rate,
                args.rounds)
        compare("XXH3-128 file vs xxhsum -H2", rate_of([exe, "xxh3-128", "--file", f, "--rounds",
                "1"]), rate_of(["xxhsum", "-H2", f]), args.rounds)
        compare("CRC32 file vs rhash --crc32", rate_of([exe, "crc32", "--file", f, "--rounds",
                "1"]), rate_of(["rhash", "--crc32", f]), args.rounds)
        with open(f, "rb") as src:
            data = src.read()
        compare("CRC32 1 GiB in memory vs zlib.crc32", mem("crc32", GIB),
                lambda: zlib_rate(data), args.rounds)
    finally:
        shutil.rmtree(folder)


def under_wine(args):
    builds = {b: os.path.join(ROOT, "out", "build", b, "bench", "bench_kinds.exe")
              for b in ("x86", "x64")}
    loaders = {"x86": "/usr/lib/wine/wine", "x64": "/usr/lib/wine/wine64"}
    env = dict(os.environ)
    own = "WINEPREFIX" not in env
    folder = tempfile.mkdtemp(prefix="korvane-kinds-wine-")
    try:
        if own:
            env["WINEPREFIX"] = os.path.join(folder, "prefix")
        env["WINEDEBUG"] = "-all"
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-p"], env=env, stderr=subprocess.DEVNULL)

        def rate(build, kind, block):
            out = subprocess.run([loaders[build], builds[build], kind, "--mib", "512", "--block",
                                  str(block), "--rounds", "1"], env=env, check=True,
                                 capture_output=True, text=True).stdout
            return float(re.search(r"median ([0-9.]+) MB/s", out).group(1))

        print(f"\n{'under Wine, in memory, one thread':<44} {'i386':>9} {'x86-64':>9} {'ratio':>7}")
        for kind, block in (("blake3", 1 << 20), ("sha3-256", 1 << 20), ("sha3-512", 1 << 20),
                            ("xxh3-128", 102400), ("crc32", 1 << 20)):
            compare(kind.upper(), lambda k=kind, b=block: rate("x86", k, b),
                    lambda k=kind, b=block: rate("x64", k, b), args.rounds)
    finally:
        if own:
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--build", default=os.path.join(ROOT, "out", "build", "native"))
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("--wine-only", action="store_true")
    args = parser.parse_args()
    if not args.wine_only:
        native(args)
    if args.wine or args.wine_only:
        under_wine(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
