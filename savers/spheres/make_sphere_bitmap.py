#!/usr/bin/env python3
"""Draws SPHERES' shading pattern, sphere.bmp: a 208 x 208 one-bit bitmap with the old 12-byte
header whose colour 0 (white) is the lit part of a sphere lit from the upper left and colour 1
black. The shading is dithered by error diffusion, so the lit part thins out towards the shadow
and the pattern stays even when the module shrinks it by dropping rows and columns (an ordered
dither would turn into coarse checks). Run it in this folder: python3 make_sphere_bitmap.py"""
import math
import struct

SIZE = 208
ROW_BYTES = (SIZE + 31) // 32 * 4


def brightness(x, y):
    """Diffuse light from the upper left and a little highlight; 0 outside the sphere."""
    radius = SIZE / 2
    nx = (x + 0.5 - radius) / radius
    ny = (y + 0.5 - radius) / radius
    rest = 1.0 - nx * nx - ny * ny
    if rest <= 0:
        return 0.0
    nz = math.sqrt(rest)
    lx, ly, lz = -0.45, -0.55, 0.70
    length = math.sqrt(lx * lx + ly * ly + lz * lz)
    diffuse = max(0.0, (nx * lx + ny * ly + nz * lz) / length)
    highlight = diffuse ** 24
    return min(1.0, 0.08 + 0.85 * diffuse + 0.4 * highlight)


def lit_pixels():
    """Floyd and Steinberg's error diffusion of the brightness, rows top first."""
    level = [[brightness(x, y) for x in range(SIZE)] for y in range(SIZE)]
    lit = [[False] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            lit[y][x] = level[y][x] >= 0.5
            error = level[y][x] - (1.0 if lit[y][x] else 0.0)
            for dx, dy, share in ((1, 0, 7), (-1, 1, 3), (0, 1, 5), (1, 1, 1)):
                if 0 <= x + dx < SIZE and y + dy < SIZE:
                    level[y + dy][x + dx] += error * share / 16
    return lit


def main():
    lit = lit_pixels()
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        bits = bytearray(ROW_BYTES)
        for x in range(SIZE):
            if not lit[y][x]:  # colour 1: black
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits))
    header = struct.pack("<IHHHH", 12, SIZE, SIZE, 1, 1)
    colours = bytes([255, 255, 255, 0, 0, 0])  # blue, green, red: white, then black
    pixels = b"".join(rows)
    offset = 14 + len(header) + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open("sphere.bmp", "wb") as out:
        out.write(file_header + header + colours + pixels)


if __name__ == "__main__":
    main()
