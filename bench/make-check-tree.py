#!/usr/bin/env python3
"""Makes what the window benchmarks check and scan, in FOLDER:
  tree/dNNN/fNNNN.bin   FILES files of 1-4 KiB, 1,000 a folder (the same
                        bytes on every run)
  tree/SHA256SUMS       their SHA-256 list (sha256sum's text form, names
                        relative to tree/), in folder order
  tree/MISSING.sha256   the same lines naming files that do not exist
With --lines N, also tree/LINES.sha256: N lines naming files that do not
exist. With --random MIB, also random.sha256: MIB MiB of random bytes.
usage: make-check-tree.py FOLDER FILES [--lines N] [--random MIB]"""
import argparse
import hashlib
import os
import random

parser = argparse.ArgumentParser()
parser.add_argument("folder")
parser.add_argument("files", type=int)
parser.add_argument("--lines", type=int, default=0)
parser.add_argument("--random", type=int, default=0)
args = parser.parse_args()

tree = os.path.join(args.folder, "tree")
rng = random.Random(11)
lines = []
for i in range(args.files):
    name = f"d{i // 1000:03}/f{i % 1000:04}.bin"
    if i % 1000 == 0:
        os.makedirs(os.path.join(tree, f"d{i // 1000:03}"), exist_ok=True)
    data = rng.randbytes(rng.randint(1024, 4096))
    with open(os.path.join(tree, name), "wb") as f:
        f.write(data)
    lines.append((hashlib.sha256(data).hexdigest(), name))
os.makedirs(tree, exist_ok=True)
with open(os.path.join(tree, "SHA256SUMS"), "w", newline="\n") as f:
    f.writelines(f"{h}  {n}\n" for h, n in lines)
with open(os.path.join(tree, "MISSING.sha256"), "w", newline="\n") as f:
    f.writelines(f"{h}  gone/{n}\n" for h, n in lines)
if args.lines:
    digest = hashlib.sha256(b"gone").hexdigest()
    with open(os.path.join(tree, "LINES.sha256"), "w", newline="\n") as f:
        for i in range(args.lines):
            f.write(f"{digest}  gone/d{i // 1000:04}/f{i % 1000:04}.bin\n")
if args.random:
    with open(os.path.join(args.folder, "random.sha256"), "wb") as f:
        for _ in range(args.random):
            f.write(os.urandom(1 << 20))
