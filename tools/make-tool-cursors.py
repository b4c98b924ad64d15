#!/usr/bin/env python3
"""Draws the chart drawing tools' cursors of the main program into terminal/res/cursors/:
three sets of 13 (tool types 1 to 13 in order), ids 101-113 for colour preset 0, 114-126 for
preset 1 (white, for dark charts) and 127-139 for preset 2 (bold marks). Each is a 32x32
monochrome cursor: a small cross with its hot spot at its centre (7, 7) and the tool's mark
beside it. Run again after changing a picture:
    make-tool-cursors.py [folder]"""
import os, struct, sys

N = 32
HOT = (7, 7)


class Pic:
    def __init__(self):
        self.p = [[0] * N for _ in range(N)]  # 0 transparent, 1 ink

    def px(self, x, y):
        if 0 <= x < N and 0 <= y < N:
            self.p[y][x] = 1

    def line(self, x0, y0, x1, y1, bold=False):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.px(x0, y0)
            if bold:
                self.px(x0 + 1, y0)
                self.px(x0, y0 + 1)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, bold=False):
        self.line(x0, y0, x1, y0, bold)
        self.line(x1, y0, x1, y1, bold)
        self.line(x1, y1, x0, y1, bold)
        self.line(x0, y1, x0, y0, bold)

    def arc(self, cx, cy, r, bold=False):
        import math
        for i in range(0, 91, 3):
            a = math.radians(i)
            self.px(int(round(cx - r * math.cos(a))), int(round(cy - r * math.sin(a))))
            if bold:
                self.px(int(round(cx - r * math.cos(a))) + 1, int(round(cy - r * math.sin(a))))


def cross(pic):
    x, y = HOT
    for d in range(-6, 7):
        if abs(d) > 1:
            pic.px(x + d, y)
            pic.px(x, y + d)
    pic.px(x, y)


def mark(pic, tool, b):
    """The mark of tool type 1-13 in the box (14, 14)-(30, 30)."""
    L, T, R, B = 14, 14, 30, 30
    if tool == 1:  # trend line
        pic.line(L, B, R, T, b)
    elif tool == 2:  # vertical line
        pic.line(22, T, 22, B, b)
    elif tool == 3:  # horizontal line
        pic.line(L, 22, R, 22, b)
    elif tool == 4:  # parallel lines
        pic.line(L, 24, 24, T, b)
        pic.line(20, B, R, 20, b)
    elif tool == 5:  # retracement levels
        for y in (T, 18, 22, 26, B):
            pic.line(L, y, R, y, b)
    elif tool == 6:  # Gann fan
        for x, y in ((R, T), (R, 22), (22, T)):
            pic.line(L, B, x, y, b)
        pic.line(L, B, R, B, b)
    elif tool == 7:  # arcs
        for r in (6, 11, 16):
            pic.arc(R, B, r, b)
    elif tool == 8:  # Fibonacci fan
        for y in (T, 19, 24):
            pic.line(L, B, R, y, b)
    elif tool == 9:  # time sections
        for x in (L, 16, 19, 24):
            pic.line(x, T, x, B, b)
    elif tool == 10:  # percentage block
        pic.rect(L, T, R, B, b)
        pic.line(L, 22, R, 22)
    elif tool == 11:  # regression channel
        pic.line(L, 22, R, T, b)
        pic.line(L, B, R, 22, b)
        pic.line(L, 26, R, 18)
    elif tool == 12:  # inspector: a magnifier
        pic.arc(22, 22, 6, b)
        for i in range(4):
            pic.px(22 + i - 3, 22 - i - 3)
        pic.rect(16, 16, 28, 28, b)
        pic.line(27, 27, R, B, True)
    elif tool == 13:  # eraser
        pic.rect(L, 20, R, B, b)
        pic.line(L, 20, 20, T, b)
        pic.line(20, T, R, T, b)
        pic.line(R, T, R, 20, b)


def outline(ink):
    """The pixels around the ink, so the picture shows on any background."""
    o = [[0] * N for _ in range(N)]
    for y in range(N):
        for x in range(N):
            if ink[y][x]:
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < N and 0 <= xx < N and ink[yy][xx]:
                        o[y][x] = 1
    return o


def cur_bytes(tool, preset):
    pic = Pic()
    cross(pic)
    mark(pic, tool, preset == 2)
    ink = pic.p
    edge = outline(ink)
    # Black ink with a white edge; white ink with a black edge for preset 1.
    ink_white = preset == 1
    xor_rows, and_rows = [], []
    for y in range(N - 1, -1, -1):  # bottom-up
        xb, ab = 0, 0
        for x in range(N):
            inked, edged = ink[y][x], edge[y][x]
            a = 0 if (inked or edged) else 1
            white = (inked and ink_white) or (edged and not ink_white)
            xb = (xb << 1) | (1 if white else 0)
            ab = (ab << 1) | a
        xor_rows.append(struct.pack(">I", xb))
        and_rows.append(struct.pack(">I", ab))
    header = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    body = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", N, N, 2, 0, HOT[0], HOT[1], len(body), 22)
    return head + body


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal", "res", "cursors")
    folder = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(folder, exist_ok=True)
    for preset in range(3):
        for tool in range(1, 14):
            rid = 101 + preset * 13 + tool - 1
            with open(os.path.join(folder, "tool%d.cur" % rid), "wb") as f:
                f.write(cur_bytes(tool, preset))


if __name__ == "__main__":
    main()
