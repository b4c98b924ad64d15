#!/usr/bin/env python3
"""Installs the resource store's shipped entries: install-store.py <source folder> <target folder>.

The source keeps UTF-8 file names; the program runs with the Big5 locale, under which a
Unix file name is read as Big5, so each entry is written under its Big5 name.
"""
import os
import shutil
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    os.makedirs(target, exist_ok=True)
    # Names as bytes: whatever the build's locale, the source names are UTF-8.
    for raw in sorted(os.listdir(os.fsencode(source))):
        path = os.path.join(os.fsencode(source), raw)
        if not os.path.isfile(path):
            continue
        dest = os.path.join(os.fsencode(target), raw.decode("utf-8").encode("big5"))
        with open(path, "rb") as f:
            data = f.read()
        if os.path.exists(dest):
            with open(dest, "rb") as f:
                if f.read() == data:
                    continue
        shutil.copyfile(path, dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
