#!/usr/bin/env python3
"""Makes the two trees the scan and check benchmarks read, in FOLDER:
small/ (20 folders of 1,000 files of 1-64 KiB) and large/ (200 files of
8 MiB), the same bytes on every run."""
import os
import random
import sys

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
