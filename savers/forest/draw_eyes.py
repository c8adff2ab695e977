#!/usr/bin/env python3
"""Draws forest's pictures: e1.bmp to e5.bmp, a pair of eyes blinking shut in five monochrome
frames of 96 x 40 pixels (white on black; e1 wide open with pupils, e5 two thin slits), and
i1.ico, the dialog's 32 x 32 icon of eyes peering from behind a tree. Run it in this folder to
write the pictures next to it."""

import struct

WIDTH, HEIGHT = 96, 40
EYE_CENTRES = (28, 68)
EYE_HALF_WIDTH = 17
# Per frame: how far the lids stand open (half the eye's height) and the pupil's radius.
OPENINGS = [(13, 5), (9, 4), (6, 3), (3, 0), (1, 0)]


def eye_frame(half_height, pupil):
    rows = [[0] * WIDTH for _ in range(HEIGHT)]
    cy = HEIGHT // 2
    for cx in EYE_CENTRES:
        for y in range(HEIGHT):
            for x in range(WIDTH):
                t = (x - cx) / EYE_HALF_WIDTH
                if abs(t) > 1:
                    continue
                # Almond: the lids meet in points at both corners.
                if abs(y - cy) <= half_height * (1 - t * t):
                    rows[y][x] = 1
                if pupil and (x - cx - 2) ** 2 + (y - cy) ** 2 <= pupil * pupil:
                    rows[y][x] = 0
                if pupil and (x - cx) ** 2 + (y - cy + pupil // 2) ** 2 <= 1:
                    rows[y][x] = 1  # a glint in the pupil
    return rows


def write_mono_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    row_bytes = ((width + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(rows):
        packed = bytearray(row_bytes)
        for x, bit in enumerate(row):
            if bit:
                packed[x // 8] |= 0x80 >> (x % 8)
        bits += packed
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    offset = 14 + 40 + len(palette)
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(bits), 2835, 2835,
                              2, 2))
        out.write(palette)
        out.write(bits)


# The sixteen standard colours, in their usual order.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_GREEN, OLIVE, YELLOW, GREEN = 0, 2, 3, 11, 10


def icon_picture():
    size = 32
    rows = [[BLACK] * size for _ in range(size)]
    # A fir in three tiers on a trunk, to the right.
    for y in range(size):
        for x in range(size):
            for top, base, half in ((2, 12, 6), (8, 19, 8), (14, 26, 10)):
                if top <= y <= base and abs(x - 21) <= half * (y - top) / (base - top):
                    rows[y][x] = GREEN if (x + y) % 5 else DARK_GREEN
            if 26 < y < 31 and 19 <= x <= 23:
                rows[y][x] = OLIVE
    # Two yellow eyes with black pupils peering from the dark on the left.
    for cx in (5, 12):
        for y in range(15, 22):
            for x in range(cx - 3, cx + 4):
                t = (x - cx) / 3.5
                if abs(y - 18) <= 3 * (1 - t * t):
                    rows[y][x] = YELLOW
            rows[18][cx] = BLACK
            rows[17][cx] = BLACK
    return rows


def write_icon(path, rows):
    size = len(rows)
    xor = bytearray()
    for row in reversed(rows):
        xor += bytearray((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
    mask = bytes(4 * size)  # every pixel opaque
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(xor) + len(mask), 0, 0,
                         0, 0)
    image = header + palette + xor + mask
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, 1))
        out.write(struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 22))
        out.write(image)


def main():
    for number, (half_height, pupil) in enumerate(OPENINGS, start=1):
        write_mono_bmp("e%d.bmp" % number, eye_frame(half_height, pupil))
    write_icon("i1.ico", icon_picture())


if __name__ == "__main__":
    main()
