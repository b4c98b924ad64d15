# Strategy pictures: one 204 x 153 cell per strategy, its payoff at expiry on RGB(192,192,192).
import struct, sys
W, H = 204, 153
PAL = [(192,192,192),(255,255,255),(0,0,0),(128,128,128),(200,0,0),(0,120,0),(0,0,200),(230,230,230),(255,160,0)]
BG, WHITE, BLACK, GREY, RED, GREEN, BLUE, LIGHT, ORANGE = range(9)
C, P, F = 'C', 'P', 'F'
# legs: (qty sign, kind, strike offset in steps); far legs drawn the same at expiry of near.
views = [
 [[(1,C,0)],[(-1,P,0)],[(1,C,0),(-1,C,1)],[(1,P,0),(-1,P,1)],[(1,C,0),(-1,P,0)],[(-1,C,0),(2,C,1)],
  [(1,C,0),(-1,C,1)],[(1,C,1),(-1,C,0)],[(2,C,1),(-1,C,0)],[(1,C,1),(-1,C,1)],[(1,F,0),(-1,C,1)]],
 [[(1,P,0)],[(-1,C,0)],[(1,P,1),(-1,P,0)],[(1,C,1),(-1,C,0)],[(-1,C,0),(1,P,0)],[(-1,P,1),(2,P,0)],
  [(1,P,1),(-1,P,0)],[(1,P,0),(-1,P,1)],[(2,P,0),(-1,P,1)],[(1,P,0),(-1,P,0)],[(-1,F,0),(-1,P,0)]],
 [[(-1,C,0),(-1,P,0)],[(-1,C,-1),(-1,P,1)],[(-1,C,0),(1,C,0)],[(-1,P,0),(1,P,0)],
  [(1,C,-1),(-2,C,0),(1,C,1)],[(1,C,-2),(-1,C,-1),(-1,C,1),(1,C,2)],[(1,C,0),(-2,C,1)],[(1,P,0),(-2,P,-1)]],
 [[(1,C,0),(1,P,0)],[(1,C,1),(1,P,-1)],[(1,C,1),(1,P,-1),(-1,C,0),(-1,P,0)]],
]
time_spread = {(0,9),(1,9),(2,2),(2,3)}
def payoff(legs, x):
    v = 0.0
    for q, k, s in legs:
        if k == C: v += q * max(0, x - s)
        elif k == P: v += q * max(0, s - x)
        else: v += q * x
    return v
def cell(legs, ts):
    px = [[BG]*W for _ in range(H)]
    for y in range(8, H-8):
        for x in range(8, W-8):
            px[y][x] = LIGHT if (x//12 + y//12) % 2 else WHITE
    xs = [-4 + 8*i/(W-40) for i in range(W-40)]
    if ts:   # a calendar spread: a tent around the strike
        off = legs[0][2] if len(legs) <= 2 else 0
        ys = [1.2 - abs(x-off)*0.7 for x in xs]
        if len(legs) == 4: ys = [1.0 - abs(abs(x)-1)*0.7 for x in xs]
        if legs[0][0] < 0 and len(legs) == 2: ys = [1.2 - abs(x)*0.7 for x in xs]
    else:
        ys = [payoff(legs, x) for x in xs]
        m = sum(ys)/len(ys); ys = [y - (min(ys)+max(ys))/2 for y in ys]
    lo, hi = min(ys), max(ys)
    span = max(hi - lo, 1.0)
    top, bot = 20, H - 20
    zero = int(bot - (0 - lo) / span * (bot - top)) if not ts else (top+bot)//2
    zero = max(top, min(bot, zero))
    for x in range(14, W-14): px[zero][x] = GREY
    for y in range(top-6, bot+6): px[y][W//2] = GREY
    prev = None
    for i, yv in enumerate(ys):
        x = 20 + i
        y = int(bot - (yv - lo) / span * (bot - top))
        y = max(top, min(bot, y))
        rng = [y] if prev is None else range(min(prev, y), max(prev, y)+1)
        for yy in rng:
            col = GREEN if yy < zero else RED
            for d in (-1, 0, 1):
                px[yy+d][x] = col
        prev = y
    for x in range(8, W-8): px[8][x] = px[H-9][x] = BLUE
    for y in range(8, H-8): px[y][8] = px[y][W-9] = BLUE
    return px
def write(path, cells):
    n = len(cells); width = W * n
    rowlen = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(H-1, -1, -1):
        row = bytearray()
        for c in cells:
            for i in c[y]:
                r, g, b = PAL[i]
                row += bytes((b, g, r))
        row += b'\0' * (rowlen - width * 3)
        data += row
    off = 14 + 40
    hdr = b'BM' + struct.pack('<IHHI', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(path, 'wb').write(hdr + info + data)
for v, legsets in enumerate(views):
    write(sys.argv[1] + '/strategy%d.bmp' % v, [cell(l, (v, i) in time_spread) for i, l in enumerate(legsets)])
