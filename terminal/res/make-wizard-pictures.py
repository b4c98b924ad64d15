#!/usr/bin/env python3
"""Draws the pane-setup wizard chooser's 14 previews (GIF, wizard/previewNN.gif): 390 x 270 pixels
(the multi-chart's 390 x 282, the alert report's 390 x 245)."""
import os
import random
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'wizard')

PALETTE = [
    (255, 255, 255), (0, 0, 0), (225, 244, 253), (0, 51, 153), (220, 0, 0), (0, 150, 0),
    (255, 200, 0), (128, 128, 128), (192, 192, 192), (40, 40, 60), (180, 213, 241), (0, 160, 220),
]
WHITE, BLACK, BACK, NAVY, RED, GREEN, YELLOW, GREY, SILVER, DARK, BLUE, CYAN = range(12)


class Canvas:
    def __init__(self, w, h, c):
        self.w, self.h = w, h
        self.px = [c] * (w * h)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            row = y * self.w
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[row + x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i // n
            y = y0 + (y1 - y0) * i // n
            self.rect(x, y, x + width, y + width, c)


def lzw(pixels):
    """GIF LZW with 8-bit roots: codes grow to 12 bits, then the table starts again."""
    clear, end = 256, 257
    table = {(p,): p for p in range(256)}
    nxt, width = 258, 9
    bits, nbits, data = 0, 0, bytearray()

    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    put(clear)
    run = ()
    for p in pixels:
        grown = run + (p,)
        if grown in table:
            run = grown
            continue
        put(table[run])
        if nxt < 4096:
            table[grown] = nxt
            nxt += 1
            if nxt > (1 << width) and width < 12:
                width += 1
        else:
            put(clear)
            table = {(q,): q for q in range(256)}
            nxt, width = 258, 9
        run = (p,)
    if run:
        put(table[run])
    put(end)
    if nbits:
        data.append(bits & 0xFF)
    return data


def gif(canvas):
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', canvas.w, canvas.h, 0xF7, 0, 0)
    pal = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    for r, g, b in pal:
        out += bytes((r, g, b))
    out += b'\x2c' + struct.pack('<HHHHB', 0, 0, canvas.w, canvas.h, 0) + b'\x08'
    data = lzw(canvas.px)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes((len(chunk),)) + chunk
    out += b'\x00\x3b'
    return bytes(out)


def window(c, title_colour=NAVY):
    c.frame(4, 4, c.w - 4, c.h - 4, GREY)
    c.rect(5, 5, c.w - 5, 22, title_colour)
    c.rect(10, 10, 80, 16, WHITE)


def chart(c, x0, y0, x1, y1, seed, colour=YELLOW):
    c.rect(x0, y0, x1, y1, DARK)
    rnd = random.Random(seed)
    y = (y0 + y1) // 2
    prev = (x0 + 2, y)
    for x in range(x0 + 6, x1 - 2, 6):
        y = min(y1 - 4, max(y0 + 4, y + rnd.randint(-9, 9)))
        c.line(prev[0], prev[1], x, y, colour, 2)
        prev = (x, y)


def table(c, x0, y0, x1, y1, seed, cols=5):
    rnd = random.Random(seed)
    c.rect(x0, y0, x1, y0 + 16, BLUE)
    y = y0 + 20
    while y + 10 < y1:
        for k in range(cols):
            cx = x0 + 6 + k * (x1 - x0) // cols
            c.rect(cx, y, cx + (x1 - x0) // cols - 14, y + 8, rnd.choice([RED, GREEN, BLACK, GREY]))
        y += 16


def preview(i):
    h = {11: 282, 13: 245}.get(i, 270)
    c = Canvas(390, h, WHITE)
    window(c)
    rnd = random.Random(i)
    if i == 0:
        chart(c, 10, 28, 250, h - 10, 1)
        table(c, 256, 28, 380, h - 10, 2, 2)
    elif i == 1:
        for k in range(6):
            x = 14 + k * 62
            share = rnd.randint(20, 80) * (h - 50) // 100
            c.rect(x, 30, x + 50, 30 + share, RED)
            c.rect(x, 30 + share, x + 50, h - 14, GREEN)
    elif i == 2:
        chart(c, 10, 28, 380, h - 60, 3)
        for x in range(12, 378, 8):
            c.rect(x, h - 10 - rnd.randint(5, 45), x + 5, h - 10, CYAN)
    elif i in (3, 7, 13):
        table(c, 10, 28, 380, h - 10, i, 6)
    elif i == 4:
        table(c, 10, 28, 380, h - 40, 4, 4)
        c.rect(10, h - 34, 380, h - 12, DARK)
        for x in range(16, 370, 40):
            c.rect(x, h - 28, x + 30, h - 18, rnd.choice([RED, GREEN, YELLOW]))
    elif i == 5:
        table(c, 10, 28, 190, h - 10, 5, 3)
        c.rect(192, 28, 198, h - 10, NAVY)
        table(c, 200, 28, 380, h - 10, 6, 3)
    elif i == 6:
        chart(c, 10, 28, 380, (h + 28) // 2, 7, CYAN)
        for x in range(12, 378, 12):
            v = rnd.randint(-40, 40)
            mid = (h + 28) // 2 + 50
            c.rect(x, min(mid, mid - v), x + 8, max(mid, mid - v), RED if v > 0 else GREEN)
    elif i == 8:
        for k in range(10):
            x = 16 + k * 36
            v = rnd.randint(10, h - 70)
            c.rect(x, h - 12 - v, x + 26, h - 12, RED if k % 3 else GREEN)
    elif i == 9:
        c.rect(10, 28, 380, h - 10, DARK)
        y = h // 2
        for x in range(16, 372, 10):
            o = y + rnd.randint(-12, 12)
            cl = o + rnd.randint(-16, 16)
            y = cl
            c.line(x + 3, min(o, cl) - 8, x + 3, max(o, cl) + 8, GREY)
            c.rect(x, min(o, cl), x + 7, max(o, cl) + 1, RED if cl < o else GREEN)
    elif i == 10:
        for y in range(30, h - 14, 18):
            c.rect(14, y, 60, y + 8, NAVY)
            c.rect(70, y, 70 + rnd.randint(150, 300), y + 8, BLACK)
    elif i == 11:
        for r in range(3):
            for k in range(3):
                x0, y0 = 10 + k * 124, 28 + r * ((h - 38) // 3)
                chart(c, x0, y0, x0 + 120, y0 + (h - 38) // 3 - 4, 20 + r * 3 + k)
    elif i == 12:
        c.rect(10, 28, 380, 44, SILVER)
        c.rect(60, 31, 370, 41, WHITE)
        for y in range(54, h - 14, 22):
            c.rect(20, y, 20 + rnd.randint(120, 340), y + 10, rnd.choice([NAVY, GREY, BLACK]))
    return c


def main():
    os.makedirs(HERE, exist_ok=True)
    for i in range(14):
        with open(os.path.join(HERE, 'preview%02d.gif' % i), 'wb') as f:
            f.write(gif(preview(i)))


if __name__ == '__main__':
    main()
