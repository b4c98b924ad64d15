#!/usr/bin/env python3
"""Draws the toolbar button bitmaps of the main program (16x16 images side by side, light grey
0xC0C0C0 where transparent) and the page dialogs' 32x32 folder pictures into
terminal/res/toolbars/. Run again after changing a strip:
    make-toolbar-bitmaps.py [folder [name ...]]
with names such as tb1001, tools51, folders52, trade10053 (the trade menu button, 18x18) and
trade10054 (the trade menu's picture popup, 16x16); without names every strip is written except
updown.bmp, which has hand-edited images and is written only when named."""
import os, struct, sys

MASK = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 70, 180)
NAVY = (0, 40, 120)
GREEN = (0, 130, 40)
RED = (200, 30, 30)
ORANGE = (230, 130, 0)
YELLOW = (250, 210, 40)
GREY = (110, 110, 110)
TEAL = (0, 130, 140)
PURPLE = (120, 50, 160)


class Img:
    def __init__(self, n=16):
        self.n = n
        self.p = [[MASK] * n for _ in range(n)]

    def px(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.px(x, y, c)
                elif fill is not None:
                    self.px(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.px(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(self.n):
            for x in range(self.n):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if abs(d - r) < 0.6:
                    self.px(x, y, c)
                elif fill is not None and d < r:
                    self.px(x, y, fill)


def page(im, c):
    im.rect(3, 1, 12, 14, GREY, WHITE)
    for y in (4, 7, 10):
        im.line(5, y, 10, y, c)


def folder(im, c):
    im.rect(1, 4, 14, 13, NAVY, YELLOW)
    im.rect(1, 2, 6, 4, NAVY, YELLOW)


def disk(im, c):
    im.rect(2, 2, 13, 13, NAVY, c)
    im.rect(5, 2, 10, 6, NAVY, WHITE)
    im.rect(4, 9, 11, 13, NAVY, WHITE)


def arrow_left(im, c):
    for i in range(5):
        im.line(7 - i, 7 - i, 7 - i, 8 + i, c)
    im.rect(8, 6, 13, 9, c, c)


def arrow_right(im, c):
    for i in range(5):
        im.line(8 + i, 7 - i, 8 + i, 8 + i, c)
    im.rect(2, 6, 7, 9, c, c)


def arrow_up(im, c):
    for i in range(5):
        im.line(7 - i, 3 + i, 8 + i, 3 + i, c)
    im.rect(6, 8, 9, 13, c, c)


def arrow_down(im, c):
    for i in range(5):
        im.line(7 - i, 12 - i, 8 + i, 12 - i, c)
    im.rect(6, 2, 9, 7, c, c)


def refresh(im, c):
    im.circle(7.5, 7.5, 5, c)
    for y in range(7, 10):
        for x in range(7, 14):
            im.px(x, y, MASK)
    im.line(10, 6, 14, 6, c)
    im.line(14, 6, 14, 2, c)


def chart(im, c):
    im.line(1, 14, 14, 14, BLACK)
    im.line(1, 1, 1, 14, BLACK)
    im.line(2, 12, 6, 7, c)
    im.line(6, 7, 9, 10, c)
    im.line(9, 10, 14, 3, c)


def grid(im, c):
    im.rect(1, 2, 14, 13, c, WHITE)
    im.line(1, 7, 14, 7, c)
    im.line(7, 2, 7, 13, c)


def grid3(im, c):
    im.rect(1, 2, 14, 13, c, WHITE)
    im.line(5, 2, 5, 13, c)
    im.line(10, 2, 10, 13, c)


def letter_a(im, c, big=True):
    top = 2 if big else 6
    im.line(3, 13, 7, top, c)
    im.line(8, top, 12, 13, c)
    im.line(5, 9 if big else 11, 10, 9 if big else 11, c)


def lock(im, c):
    im.rect(3, 7, 12, 14, NAVY, c)
    im.rect(5, 2, 10, 7, NAVY)


def star(im, c):
    pts = [(7, 1), (9, 6), (14, 6), (10, 9), (12, 14), (7, 11), (3, 14), (5, 9), (1, 6), (6, 6), (7, 1)]
    for a, b in zip(pts, pts[1:]):
        im.line(a[0], a[1], b[0], b[1], c)
    for y in range(5, 11):
        for x in range(5, 11):
            im.px(x, y, YELLOW)


def magnifier(im, c):
    im.circle(6, 6, 4, c, WHITE)
    im.line(9, 9, 14, 14, c)
    im.line(10, 9, 14, 13, c)


def cross(im, c):
    im.line(3, 3, 12, 12, c)
    im.line(3, 12, 12, 3, c)
    im.line(4, 3, 12, 11, c)
    im.line(3, 11, 11, 3, c)


def copy(im, c):
    im.rect(1, 1, 9, 10, GREY, WHITE)
    im.rect(6, 5, 14, 14, c, WHITE)


def number(im, c, n):
    im.rect(1, 1, 14, 14, c, c)
    digits = {1: [(7, 3, 7, 12)], 2: [(4, 3, 10, 3), (10, 3, 10, 7), (4, 7, 10, 7), (4, 7, 4, 12), (4, 12, 10, 12)],
              3: [(4, 3, 10, 3), (10, 3, 10, 12), (5, 7, 10, 7), (4, 12, 10, 12)],
              4: [(4, 3, 4, 8), (4, 8, 10, 8), (9, 3, 9, 12)],
              5: [(4, 3, 10, 3), (4, 3, 4, 7), (4, 7, 10, 7), (10, 7, 10, 12), (4, 12, 10, 12)],
              6: [(4, 3, 10, 3), (4, 3, 4, 12), (4, 7, 10, 7), (10, 7, 10, 12), (4, 12, 10, 12)],
              7: [(4, 3, 10, 3), (10, 3, 6, 12)]}
    for seg in digits.get(n, []):
        im.line(*seg, WHITE)


def lines_pattern(im, c, k):
    # drawing tools: different line patterns
    if k == 0:
        im.line(1, 13, 14, 2, c)
    elif k == 1:
        im.line(1, 7, 14, 7, c)
    elif k == 2:
        im.line(7, 1, 7, 14, c)
    elif k == 3:
        im.line(1, 10, 10, 1, c)
        im.line(5, 14, 14, 5, c)
    elif k == 4:
        for y in (3, 6, 9, 12):
            im.line(1, y, 14, y, c)
    elif k == 5:
        for a in (3, 6, 9):
            im.line(1, 14, 14, 14 - a, c)
    else:
        im.circle(7, 14, 7 - (k % 3), c)


def combo(im, c):
    im.rect(1, 4, 14, 11, GREY, WHITE)
    im.rect(10, 5, 13, 10, GREY, c)


def go(im, c):
    im.circle(7.5, 7.5, 6, c, c)
    arrow_right_small = [(5, 5, 10, 8), (5, 10, 10, 7)]
    for s in arrow_right_small:
        im.line(*s, WHITE)


def bars(im, c):
    for i, h in enumerate((6, 10, 4, 12)):
        im.rect(2 + i * 3, 14 - h, 3 + i * 3, 14, c, c)


def report(im, c):
    page(im, c)
    im.rect(8, 9, 14, 14, c, c)


def palette(im, c):
    im.circle(7.5, 7.5, 6, BLACK, WHITE)
    im.rect(4, 4, 6, 6, RED, RED)
    im.rect(9, 4, 11, 6, GREEN, GREEN)
    im.rect(4, 9, 6, 11, BLUE, BLUE)


def toolbar_icon(im, c):
    im.rect(1, 5, 14, 10, GREY, WHITE)
    for x in (3, 7, 11):
        im.rect(x, 6, x + 2, 9, c, c)


# The print preview's pictures, the first three of strip 1006 (the bar's groups 5001, 5011 and
# 5021 show controls, not pictures): a printer, a magnifier over a page, a ruled page.
PIXEL_KEY = {'.': MASK, 'k': BLACK, 'r': (192, 0, 0), 'w': WHITE, 'n': (0, 0, 128), 'g': (128, 128, 128),
             'b': (0, 0, 192), 'c': (160, 216, 255), 'l': (224, 224, 224), 'G': (0, 192, 0), 'o': (128, 64, 0)}
PRINTER = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwnnnnwk....",
    "....kwwwwwwk....",
    "....kwwwwwwk....",
    ".kkkkkkkkkkkkkk.",
    ".kllllllllllllk.",
    ".kllllllllllllk.",
    ".kgggggggggGGgk.",
    ".kgggggggggGGgk.",
    ".kggkkkkkkkkggk.",
    ".kkkkwwwwwwkkkk.",
    "....kwnnnnwk....",
    "....kkkkkkkk....",
    "................",
]
PAGE_MAGNIFIER = [
    "................",
    ".kkkkkkkkkk.....",
    ".kwwwwwwwwk.....",
    ".kwwwwwwwwk.....",
    ".kwggggggwk.....",
    ".kwwwwwkkkkk....",
    ".kwgggkkccckk...",
    ".kwwwwkccccck...",
    ".kwwwwkccccck...",
    ".kwwwwkccccck...",
    ".kwwwwkkccckk...",
    ".kwwwwwkkkkoo...",
    ".kwwwwwwwwk.oo..",
    ".kwwwwwwwwk..oo.",
    ".kkkkkkkkkk...oo",
    "................",
]
RULED_PAGE = [
    "................",
    "...krkkkkkkkk...",
    "...krwwwwwwwk...",
    "...krwwwwwwwk...",
    "...krbbbbbbwk...",
    "...krwwwwwwwk...",
    "...krbbbbbbwk...",
    "...krwwwwwwwk...",
    "...krbbbbbbwk...",
    "...krwwwwwwwk...",
    "...krbbbbbbwk...",
    "...krwwwwwwwk...",
    "...krbbbbwwwk...",
    "...krwwwwwwwk...",
    "...krkkkkkkkk...",
    "................",
]


def pixel_art(rows):
    def draw(im, c):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                im.px(x, y, PIXEL_KEY[ch])
    return draw


STRIPS = {
    1001: [(page, BLUE), (folder, NAVY), (cross, RED), (disk, BLUE), (disk, GREEN), (lock, YELLOW), (arrow_down, GREEN),
           (report, GREY), (chart, ORANGE), (arrow_up, TEAL), (page, PURPLE)],
    1002: [(arrow_left, ORANGE), (star, ORANGE), (grid, TEAL), (grid, GREY), (lambda i, c: letter_a(i, c, True), BLUE),
           (lambda i, c: letter_a(i, c, False), BLUE), (lambda i, c: letter_a(i, c, True), GREY), (cross, RED),
           (grid, BLUE), (grid3, BLUE), (grid, GREEN), (grid3, GREEN), (copy, BLUE), (copy, ORANGE),
           (toolbar_icon, GREY), (lock, ORANGE), (copy, GREEN), (star, BLUE)],
    1003: [(page, GREEN), (arrow_left, BLUE), (arrow_right, BLUE), (refresh, GREEN), (arrow_up, BLUE),
           (arrow_down, BLUE), (grid, NAVY), (grid3, NAVY), (cross, ORANGE), (grid, ORANGE), (star, RED),
           (folder, RED)],
    1004: [(chart, BLUE)] + [(lambda i, c, k=k: lines_pattern(i, c, k), [RED, BLUE, GREEN, PURPLE, ORANGE, TEAL,
                                                                          NAVY, RED, BLUE, GREEN][k]) for k in range(10)]
          + [(chart, GREEN), (magnifier, NAVY), (cross, GREY)],
    1005: [(lambda i, c, n=n: number(i, c, n), TEAL) for n in range(1, 8)] + [(palette, BLUE)],
    1006: [(pixel_art(PRINTER), None), (pixel_art(PAGE_MAGNIFIER), None), (pixel_art(RULED_PAGE), None), (go, GREEN), (go, BLUE), (magnifier, BLUE),
           (arrow_left, GREEN), (arrow_right, GREEN)],
    1008: [(bars, RED), (bars, GREEN), (bars, BLUE)],
    1009: [(report, BLUE), (report, GREEN), (report, ORANGE), (report, PURPLE), (lock, GREY), (palette, BLUE),
           (report, RED)],
    1010: [(toolbar_icon, c) for c in (BLUE, GREEN, ORANGE, TEAL, PURPLE, RED)],
    1011: [(toolbar_icon, NAVY), (page, ORANGE), (page, TEAL)],
    1012: [(star, BLUE), (grid, ORANGE), (bars, ORANGE), (report, ORANGE)],
}


def up_folder(im, c):
    folder(im, c)
    for i in range(3):
        im.line(9 - i, 6 + i, 9 + i, 6 + i, BLACK)
    im.line(9, 6, 9, 11, BLACK)


def new_folder(im, c):
    folder(im, c)
    im.line(12, 0, 12, 6, ORANGE)
    im.line(9, 3, 15, 3, ORANGE)
    im.line(10, 1, 14, 5, ORANGE)
    im.line(14, 1, 10, 5, ORANGE)


def pencil(im, c):
    for i in range(8):
        im.line(4 + i, 11 - i, 6 + i, 13 - i, c)
        im.px(5 + i, 12 - i, YELLOW)
    im.line(3, 12, 4, 13, BLACK)
    im.line(2, 15, 13, 15, BLUE)


def list_lines(im, c):
    for y in (2, 6, 10, 13):
        im.rect(1, y, 2, y + 1, c, c)
        im.line(5, y, 14, y, BLACK)
        im.line(5, y + 1, 14, y + 1, BLACK)


def tools_strip():
    ims = [Img() for _ in range(5)]
    up_folder(ims[0], NAVY)
    cross(ims[1], RED)
    new_folder(ims[2], NAVY)
    pencil(ims[3], BLACK)
    list_lines(ims[4], BLUE)
    return ims


def big_page(im, c, x0=7, y0=3):
    im.rect(x0, y0, x0 + 17, y0 + 22, GREY, WHITE)
    for y in range(y0 + 5, y0 + 20, 4):
        im.line(x0 + 3, y, x0 + 14, y, c)


def big_folder(im, c):
    im.rect(2, 9, 29, 27, NAVY, c)
    im.rect(2, 5, 12, 9, NAVY, c)


def big_layout(im, c, fill):
    # a page cut into panes: a style
    im.rect(4, 3, 27, 28, GREY, WHITE)
    im.rect(6, 5, 25, 10, c, fill)
    im.rect(6, 12, 14, 26, c, fill)
    im.rect(16, 12, 25, 26, c, WHITE)
    for y in range(15, 25, 3):
        im.line(18, y, 23, y, c)


def big_clock(im, c):
    big_page(im, BLUE, 4, 2)
    im.circle(21, 21, 8, c, WHITE)
    im.line(21, 21, 21, 15, BLACK)
    im.line(21, 21, 25, 21, BLACK)


def big_star(im, c):
    pts = [(15, 2), (19, 11), (29, 11), (21, 17), (24, 28), (15, 21), (6, 28), (9, 17), (1, 11), (11, 11), (15, 2)]

    def inside(x, y):
        n = False
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                n = not n
        return n

    for y in range(32):
        for x in range(32):
            if inside(x + 0.5, y + 0.5):
                im.px(x, y, c)
    for a, b in zip(pts, pts[1:]):
        im.line(a[0], a[1], b[0], b[1], ORANGE)


def folders_strip():
    ims = [Img(32) for _ in range(5)]
    big_layout(ims[0], GREEN, YELLOW)    # my styles
    big_layout(ims[1], NAVY, (160, 200, 255))  # system styles
    big_clock(ims[2], TEAL)              # recent pages
    big_folder(ims[3], YELLOW)           # custom pages
    big_page(ims[3], BLUE, 10, 6)
    big_star(ims[4], YELLOW)             # favourites
    return ims


def up_down_strip():
    ims = [Img() for _ in range(5)]
    arrow_up(ims[3], BLACK)
    arrow_down(ims[4], BLACK)
    for k, c in ((0, BLUE), (1, GREEN), (2, RED)):
        page(ims[k], c)
    return ims


def layout_panel(im, x0, y0, x1, y1, kind):
    # one panel of a pane layout: a price line chart (kind 0) or a table of rows (kind 1)
    im.rect(x0, y0, x1, y1, GREY, WHITE)
    if kind == 0:
        pts = [(x0 + 2 + i * (x1 - x0 - 4) // 6, y0 + 3 + ((i * 5) % 7) * (y1 - y0 - 6) // 7) for i in range(7)]
        for a, b in zip(pts, pts[1:]):
            im.line(a[0], a[1], b[0], b[1], RED)
    else:
        for y in range(y0 + 3, y1 - 1, 4):
            im.line(x0 + 2, y, x1 - 2, y, BLUE)


def layouts_strip():
    # the five arrangements of a pane's chart and table, 64 x 64 each
    ims = [Img(64) for _ in range(5)]
    layout_panel(ims[0], 4, 4, 59, 59, 0)                                   # chart alone
    layout_panel(ims[1], 4, 4, 59, 37, 0)
    layout_panel(ims[1], 4, 40, 59, 59, 1)                                  # chart over table
    layout_panel(ims[2], 4, 4, 39, 59, 0)
    layout_panel(ims[2], 42, 4, 59, 59, 1)                                  # chart beside table
    layout_panel(ims[3], 4, 4, 21, 59, 1)
    layout_panel(ims[3], 24, 4, 59, 59, 0)                                  # table beside chart
    layout_panel(ims[4], 4, 4, 59, 59, 1)                                   # table alone
    return ims


def order_ticket(im, n):
    # an order ticket with a red buy arrow (up) and a green sell arrow (down) beside it
    w = n // 2
    im.rect(1, 1, w, n - 2, GREY, WHITE)
    for y in range(4, n - 3, 3):
        im.line(3, y, w - 2, y, BLUE)
    ax = w + 2 + (n - w - 3) // 2
    h = (n - 4) // 2
    for i in range(h // 2 + 1):
        im.line(ax - i, 1 + i, ax + i, 1 + i, RED)          # up: the head
        im.line(ax - i, n - 2 - i, ax + i, n - 2 - i, GREEN)  # down: the head
    im.rect(ax - 1, 1 + h // 2, ax + 1, h, RED, RED)
    im.rect(ax - 1, n - 1 - h, ax + 1, n - 2 - h // 2, GREEN, GREEN)


def trade_button():
    im = Img(18)
    order_ticket(im, 18)
    return [im]


def trade_popup():
    im = Img(16)
    order_ticket(im, 16)
    return [im]


def write_bmp(path, ims):
    n = ims[0].n
    w, h = n * len(ims), n
    row = w * 3
    pad = (4 - row % 4) % 4
    data = bytearray()
    for y in range(h - 1, -1, -1):
        for im in ims:
            for x in range(n):
                r, g, b = im.p[y][x]
                data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "terminal", "res",
                                                              "toolbars")
    names = sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    strips = {}
    for nId, strip in STRIPS.items():
        strips["tb%d" % nId] = strip
    for name, make in (("tools51", tools_strip), ("folders52", folders_strip), ("updown", up_down_strip),
                       ("layouts54", layouts_strip),
                       ("trade10053", trade_button), ("trade10054", trade_popup)):
        strips[name] = make
    for name, strip in strips.items():
        if (names and name not in names) or (not names and name == "updown"):
            continue
        if callable(strip):
            ims = strip()
        else:
            ims = []
            for fn, c in strip:
                im = Img()
                fn(im, c)
                ims.append(im)
        write_bmp(os.path.join(out, name + ".bmp"), ims)


if __name__ == "__main__":
    main()
