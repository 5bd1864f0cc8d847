#!/usr/bin/env python3
"""version_info.py FILE

Prints the version resource of a Windows program or library: one line
"FixedFileVersion=a.b.c.d" from its fixed part, then one "Name=Value" line
per text of its string tables. Exit code 1 when the file has none."""
import struct
import sys


def align4(offset):
    return (offset + 3) & ~3


def read_text(data, offset):
    end = offset
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_block(data, offset):
    """One block of the resource: (key, value, children, length)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    key, at = read_text(data, offset + 6)
    at = align4(at)
    if value_type == 1:
        value = read_text(data, at)[0] if value_length else ""
        at += value_length * 2
    else:
        value = data[at:at + value_length]
        at += value_length
    children = []
    at = align4(at)
    while at < offset + length:
        child = read_block(data, at)
        if child[3] == 0:
            break
        children.append(child)
        at = align4(at + child[3])
    return key, value, children, length


def main():
    data = open(sys.argv[1], "rb").read()
    marker = "VS_VERSION_INFO\0".encode("utf-16-le")
    at = data.find(marker)
    while at >= 0 and at % 2:
        at = data.find(marker, at + 1)
    if at < 6:
        sys.exit(1)
    key, fixed, children, _ = read_block(data, at - 6)
    signature, _, ms, ls = struct.unpack_from("<IIII", fixed)
    if signature != 0xFEEF04BD:
        sys.exit(1)
    print(f"FixedFileVersion={ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    for name, _, tables, _ in children:
        if name != "StringFileInfo":
            continue
        for _, _, strings, _ in tables:
            for text_name, text, _, _ in strings:
                print(f"{text_name}={text}")


if __name__ == "__main__":
    main()
