#!/usr/bin/env python3
"""reg_values.py FILE

Prints the values of the first key of a registry export (regedit /E, UTF-16)
as "name<TAB>value" lines: strings unescaped, numbers (dword) in decimal, the
key's default value named "@"."""
import re
import sys

VALUE = re.compile(r'^"((?:[^"\\]|\\.)*)"=(.*)$')


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def main():
    lines = open(sys.argv[1], "rb").read().decode("utf-16").splitlines()
    keys = 0
    for line in lines:
        if line.startswith("["):
            keys += 1
            if keys > 1:
                break
            continue
        match = VALUE.match(line)
        if keys != 1:
            continue
        if match:
            name, data = unescape(match.group(1)), match.group(2)
        elif line.startswith("@="):
            name, data = "@", line[2:]
        else:
            continue
        if data.startswith('"') and data.endswith('"'):
            value = unescape(data[1:-1])
        elif data.startswith("dword:"):
            value = str(int(data[6:], 16))
        else:
            value = data
        print(f"{name}\t{value}")


if __name__ == "__main__":
    main()
