#!/usr/bin/env python3
"""Draws RAIDERS' eight 32 x 32 pictures in 16 colours from simple shapes: the three invader
kinds (a comet falling head first, a saucer with its dome, a six-legged beetle), the defender's
base with its gun, an all-black cell and three explosions growing from a white-hot core to
scattered red sparks. Run it in this folder: python3 make_raiders_pictures.py"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "scripts"))
import saver_bitmaps as art  # noqa: E402

SIZE = 32


def blank():
    return [[art.BLACK] * SIZE for _ in range(SIZE)]


def ellipse(picture, cx, cy, rx, ry, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                picture[y][x] = colour


def box(picture, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            picture[y][x] = colour


def line(picture, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0)) * 2 + 1
    for k in range(steps + 1):
        x = round(x0 + (x1 - x0) * k / steps)
        y = round(y0 + (y1 - y0) * k / steps)
        if 0 <= x < SIZE and 0 <= y < SIZE:
            picture[y][x] = colour


def comet():
    """Head first down the screen: a white-hot head and a tail fanning out above it."""
    picture = blank()
    for y in range(2, 22):
        half = 1 + (22 - y) * 0.35
        for x in range(SIZE):
            offset = abs(x + 0.5 - 16)
            if offset <= half:
                ripple = (x * 7 + y * 3) % 5
                colour = art.RED if offset > half * 0.6 or ripple == 0 else art.YELLOW
                if y < 8 and ripple < 2:
                    colour = art.DARK_RED
                picture[y][x] = colour
    ellipse(picture, 16, 23, 6, 6, art.YELLOW)
    ellipse(picture, 16, 24, 4, 4, art.WHITE)
    return picture


def saucer():
    picture = blank()
    ellipse(picture, 16, 18, 15, 5, art.LIGHT_GREY)
    ellipse(picture, 16, 20, 13, 2.5, art.DARK_GREY)
    ellipse(picture, 16, 13, 7, 6, art.CYAN)
    box(picture, 9, 13, 24, 15, art.LIGHT_GREY)
    ellipse(picture, 14, 10, 2, 1.5, art.WHITE)
    for x in (6, 12, 19, 25):
        box(picture, x, 17, x + 2, 19, art.YELLOW)
    line(picture, 10, 23, 7, 28, art.DARK_GREY)
    line(picture, 22, 23, 25, 28, art.DARK_GREY)
    return picture


def beetle():
    picture = blank()
    for side in (-1, 1):
        for top, bottom in ((12, 8), (17, 17), (22, 26)):
            line(picture, 16 + side * 6, (top + 17) // 2, 16 + side * 13, bottom, art.OLIVE)
        line(picture, 16 + side * 2, 6, 16 + side * 7, 1, art.OLIVE)
    ellipse(picture, 16, 18, 8, 10, art.GREEN)
    ellipse(picture, 16, 7, 4.5, 3.5, art.DARK_GREEN)
    line(picture, 16, 10, 16, 27, art.DARK_GREEN)
    for x, y in ((12, 15), (20, 15), (12, 22), (20, 22)):
        ellipse(picture, x, y, 1.5, 1.5, art.YELLOW)
    picture[7][14] = picture[7][18] = art.RED
    return picture


def base():
    """The defender: a gun on a turret over a broad base."""
    picture = blank()
    for y in range(22, 32):
        inset = max(0, 24 - y)
        box(picture, 1 + inset, y, 31 - inset, y + 1, art.TEAL)
    box(picture, 2, 28, 30, 30, art.BLUE)
    ellipse(picture, 16, 21, 7, 5, art.CYAN)
    box(picture, 14, 4, 18, 18, art.LIGHT_GREY)
    box(picture, 15, 2, 17, 4, art.WHITE)
    for x in (5, 11, 20, 26):
        box(picture, x, 25, x + 2, 27, art.YELLOW)
    return picture


def explosion(stage):
    """Stage 1 a small white core, 3 a wide ring of red sparks; the same sparks every time."""
    picture = blank()
    sparks = random.Random(1000 + stage)
    reach = 5 + 5 * stage
    for _ in range(40 * stage):
        angle = sparks.uniform(0, 2 * math.pi)
        distance = sparks.uniform(0.3, 1.0) * reach
        x = int(16 + distance * math.cos(angle))
        y = int(16 + distance * math.sin(angle))
        if 0 <= x < SIZE and 0 <= y < SIZE:
            far = distance / reach
            picture[y][x] = art.DARK_RED if far > 0.8 else art.RED if far > 0.5 else art.YELLOW
    core = {1: 5, 2: 4, 3: 2}[stage]
    ellipse(picture, 16, 16, core + 2, core + 2, art.YELLOW)
    ellipse(picture, 16, 16, core, core, art.WHITE if stage < 3 else art.YELLOW)
    return picture


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = {"comet.bmp": comet(), "saucer.bmp": saucer(), "beetle.bmp": beetle(),
                "base.bmp": base(), "black.bmp": blank(), "expl1.bmp": explosion(1),
                "expl2.bmp": explosion(2), "expl3.bmp": explosion(3)}
    for name, picture in pictures.items():
        art.write_bmp(os.path.join(here, name), picture)


if __name__ == "__main__":
    main()
