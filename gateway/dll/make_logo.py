#!/usr/bin/env python3
"""Draws the plug-in's logo, TSLogo.bmp: 360 x 48 pixels, 24 bits per pixel.

A blue band fading to teal, a ringed globe on the left and the broker code in block letters.
Run it from this folder to write the bitmap again."""
import math
import struct

W, H = 360, 48

# 5 x 7 block letters of the broker code.
GLYPHS = {
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def draw():
    px = [[(0, 0, 0)] * W for _ in range(H)]
    left, right = (18, 48, 112), (16, 132, 140)
    for y in range(H):
        for x in range(W):
            c = mix(left, right, x / (W - 1))
            # a lighter sheen across the upper half
            if y < H // 2:
                c = mix(c, (255, 255, 255), 0.10 * (1 - y / (H / 2)))
            px[y][x] = c
    # globe: a disc with two meridians and a ring
    cx, cy, r = 26, 24, 17
    for y in range(H):
        for x in range(60):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                shade = 1 - 0.35 * (d / r)
                px[y][x] = mix((40, 90, 200), (120, 200, 255), shade)
                dx = abs(x - cx)
                half = math.sqrt(max(r * r - (y - cy) ** 2, 0))
                if dx < 1 or (half > 0 and abs(dx - half * 0.5) < 0.9) or abs(y - cy) < 1:
                    px[y][x] = (230, 240, 255)
            e = ((x - cx) / 24.0) ** 2 + ((y - cy) / 7.0) ** 2
            if 0.85 <= e <= 1.0 and not (d <= r and y < cy):
                px[y][x] = (250, 200, 60)
    # broker code, each glyph cell 4 x 4 pixels
    scale, x0, y0 = 4, 66, 10
    for i, ch in enumerate("TALOR"):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, on in enumerate(row):
                if on != '#':
                    continue
                for yy in range(scale):
                    for xx in range(scale):
                        x = x0 + i * 6 * scale + gx * scale + xx
                        y = y0 + gy * scale + yy
                        px[y][x] = (255, 255, 255)
                        if y + 1 < H and x + 1 < W:
                            sx, sy = x + 1, y + 1
                            if px[sy][sx] != (255, 255, 255):
                                px[sy][sx] = mix(px[sy][sx], (0, 0, 0), 0.4)
    # underline
    for x in range(66, 350):
        px[43][x] = mix(px[43][x], (250, 200, 60), 0.8)
    return px


def write(path, px):
    stride = (W * 3 + 3) & ~3
    size = 54 + stride * H
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', size, 0, 0, 54))
        f.write(struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, stride * H, 2835, 2835, 0, 0))
        for y in range(H - 1, -1, -1):
            row = b''.join(bytes((b, g, r)) for (r, g, b) in px[y])
            f.write(row + b'\0' * (stride - W * 3))


if __name__ == '__main__':
    write('TSLogo.bmp', draw())
