#!/usr/bin/env python3
"""Writes terminal/res/csvicon.bmp: the 24 x 24 icon of the holdings view's CSV button (a sheet
with a folded corner and a green table on it; RGB(192,192,192) is transparent)."""
import os
import struct

W = H = 24
GREY = (192, 192, 192)
EDGE = (64, 64, 64)
PAPER = (255, 255, 255)
FOLD = (208, 208, 208)
GRID = (0, 128, 64)
HEAD = (0, 160, 80)


def picture():
    px = [[GREY] * W for _ in range(H)]
    left, right, top, bottom, fold = 4, 19, 1, 22, 5
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if x > right - fold + (y - top) and y < top + fold:
                continue
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            px[y][x] = EDGE if edge else PAPER
    for i in range(fold):
        for x in range(right - fold + 1, right - fold + 1 + i + 1):
            if x < right:
                px[top + i][x] = FOLD if px[top + i][x] == PAPER else px[top + i][x]
    # The table: a header band and three rows of three cells.
    for y in range(8, 20):
        for x in range(6, 18):
            if y == 8 or y == 9:
                px[y][x] = HEAD
            elif y in (12, 15, 19) or x in (6, 10, 14, 17):
                px[y][x] = GRID
    return px


def write(path, px):
    row = W * 3
    pad = (4 - row % 4) % 4
    data = b"".join(bytes(c for p in reversed_row for c in (p[2], p[1], p[0])) + b"\0" * pad
                    for reversed_row in reversed(px))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write(os.path.join(root, "terminal", "res", "csvicon.bmp"), picture())
