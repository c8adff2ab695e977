#!/usr/bin/env python3
"""Draws AQUARIUM's three fish strips, fish1.bmp to fish3.bmp: 512 x 64 pixels in the sixteen
standard colours, eight 64 x 64 cells on black. Cells 0 and 1 swim to the right (tail up, tail
down), 2 and 3 are them mirrored, 4 eats facing right (mouth open), 5 is it mirrored, 6 and 7
hover (fins forward, fins back). Run it in this folder to write the pictures next to it."""

import struct

# The sixteen standard colours, in their usual order.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, GREEN, YELLOW, \
    BLUE, MAGENTA, CYAN, WHITE = range(16)

CELL = 64

# Each kind: body half-length and half-height, body colour, belly colour, stripe colour, fin
# colour, and how tall its tail fans.
KINDS = [
    dict(rx=20, ry=15, body=YELLOW, belly=WHITE, stripe=OLIVE, fin=RED, tail=14),
    dict(rx=25, ry=9, body=CYAN, belly=SILVER, stripe=BLUE, fin=TEAL, tail=10),
    dict(rx=16, ry=20, body=MAGENTA, belly=RED, stripe=PURPLE, fin=DARK_RED, tail=16),
]


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def triangle(cell, points, colour):
    (x0, y0), (x1, y1), (x2, y2) = points

    def side(ax, ay, bx, by, px, py):
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax)

    for y in range(CELL):
        for x in range(CELL):
            d0 = side(x0, y0, x1, y1, x, y)
            d1 = side(x1, y1, x2, y2, x, y)
            d2 = side(x2, y2, x0, y0, x, y)
            if (d0 >= 0 and d1 >= 0 and d2 >= 0) or (d0 <= 0 and d1 <= 0 and d2 <= 0):
                cell[y][x] = colour


def fish_facing_right(kind, tail_shift, fin_shift, mouth_open):
    k = KINDS[kind]
    cell = [[BLACK] * CELL for _ in range(CELL)]
    cx, cy = 36, 32
    rx, ry = k["rx"], k["ry"]
    tail_root = cx - rx + 3
    tail_end = max(2, tail_root - 16)
    # Tail fan, swung up or down for the two swimming phases.
    triangle(cell, [(tail_root, cy), (tail_end, cy - k["tail"] + tail_shift),
                    (tail_end, cy + k["tail"] + tail_shift)], k["fin"])
    # Back fin.
    triangle(cell, [(cx - rx // 2, cy - ry + 2), (cx + rx // 3, cy - ry + 2),
                    (cx - rx // 3 + fin_shift, cy - ry - 7)], k["fin"])
    for y in range(CELL):
        for x in range(CELL):
            if inside_ellipse(x, y, cx, cy, rx, ry):
                cell[y][x] = k["belly"] if y > cy + ry // 3 else k["body"]
                if (x - cx + 40) % 9 < 2 and y <= cy + ry // 3:
                    cell[y][x] = k["stripe"]
    # Side fin behind the gill, forward or back.
    triangle(cell, [(cx + 2, cy + 2), (cx - 8 + fin_shift, cy + 9), (cx - 4 + fin_shift, cy + 2)],
             k["fin"])
    # Eye.
    ex, ey = cx + rx - 7, cy - ry // 3
    for y in range(ey - 3, ey + 4):
        for x in range(ex - 3, ex + 4):
            if (x - ex) ** 2 + (y - ey) ** 2 <= 9:
                cell[y][x] = WHITE
            if (x - ex - 1) ** 2 + (y - ey) ** 2 <= 2:
                cell[y][x] = BLACK
    # Mouth: a line, or a wide-open wedge when eating.
    mx = cx + rx
    if mouth_open:
        triangle(cell, [(mx - 9, cy + 2), (mx + 1, cy - 7), (mx + 1, cy + 11)], BLACK)
    else:
        for x in range(mx - 5, mx + 1):
            cell[cy + 3][x] = BLACK
    return cell


def mirrored(cell):
    return [list(reversed(row)) for row in cell]


def cells_of(kind):
    right = [fish_facing_right(kind, -4, 0, False), fish_facing_right(kind, 4, 0, False)]
    eating = fish_facing_right(kind, 0, 0, True)
    hover = [fish_facing_right(kind, 0, 3, False), fish_facing_right(kind, 0, -3, False)]
    return right + [mirrored(c) for c in right] + [eating, mirrored(eating)] + hover


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    row_bytes = (width // 2 + 3) & ~3
    bits = bytearray()
    for row in reversed(rows):  # bottom row first
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, width, 2))
        bits += packed + bytes(row_bytes - len(packed))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 2835, 2835,
                              16, 16))
        out.write(palette)
        out.write(bits)


def main():
    for kind in range(3):
        cells = cells_of(kind)
        strip = [sum((cell[y] for cell in cells), []) for y in range(CELL)]
        write_bmp("fish%d.bmp" % (kind + 1), strip)


if __name__ == "__main__":
    main()
