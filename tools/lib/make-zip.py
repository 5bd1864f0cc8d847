#!/usr/bin/env python3
"""make-zip.py ARCHIVE FOLDER EPOCH

Writes everything in FOLDER (its contents, not the folder itself) into the
zip ARCHIVE: entries in sorted order, folders before their files, every
entry dated EPOCH (seconds since 1970, UTC) and marked with plain DOS
attributes, so that the same folder always gives the same bytes."""
import os
import sys
import time
import zipfile

ZIP_FIRST_DAY = 315532800  # 1980-01-01, the earliest date a zip entry holds
DOS_DIRECTORY = 0x10
DOS_ARCHIVE = 0x20


def entries(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        rel = os.path.relpath(root, folder)
        prefix = "" if rel == "." else rel.replace(os.sep, "/") + "/"
        found += [(prefix + d + "/", os.path.join(root, d)) for d in dirs]
        found += [(prefix + f, os.path.join(root, f)) for f in files]
    return sorted(found, key=lambda e: e[0].encode("utf-8"))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    archive, folder, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    date = time.gmtime(max(epoch, ZIP_FIRST_DAY))[:6]
    with zipfile.ZipFile(archive, "w") as zf:
        for name, path in entries(folder):
            info = zipfile.ZipInfo(name, date_time=date)
            info.create_system = 0  # MS-DOS attributes: the program is for Windows
            if name.endswith("/"):
                info.external_attr = DOS_DIRECTORY
                zf.writestr(info, b"")
                continue
            info.external_attr = DOS_ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                zf.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main()
