#!/usr/bin/env python3
"""Draws PICKAPP's pictures into this folder: the three 150 x 44 button faces (UP.BMP at rest,
DEF_UP.BMP with the focus, DOWN.BMP pressed; the program draws the icon and the name on them) and
NOICON.ICO, the icon of a program whose own icon cannot be had.
Run it again after a change and check in its output."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "scripts"))
from artwork import BLACK, CLEAR, GREY, NAVY, SILVER, WHITE, YELLOW, Canvas, write_bmp, write_ico

WIDTH, HEIGHT = 150, 44
ICON_STRIP = 40  # the icon stands left of this column, the name right of it


def face(border, pressed):
    c = Canvas(WIDTH, HEIGHT, SILVER)
    for d in range(border):
        c.frame(d, d, WIDTH - d, HEIGHT - d, BLACK)
    light, dark = (GREY, WHITE) if pressed else (WHITE, GREY)
    c.bevel(border, border, WIDTH - border, HEIGHT - border, light, dark, depth=1 if pressed else 2)
    shift = 2 if pressed else 0
    c.rect(ICON_STRIP - 2 + shift, 6 + shift, ICON_STRIP - 1 + shift, HEIGHT - 6, GREY)
    c.rect(ICON_STRIP - 1 + shift, 6 + shift, ICON_STRIP + shift, HEIGHT - 6, WHITE)
    return c


QUESTION = [
    "..########..",
    ".##########.",
    "###......###",
    "###......###",
    ".........###",
    "........###.",
    "......####..",
    ".....###....",
    ".....###....",
    "............",
    ".....###....",
    ".....###....",
]


def no_icon():
    c = Canvas(32, 32)
    c.rect(4, 2, 28, 30, WHITE)
    c.frame(4, 2, 28, 30, BLACK)
    c.rect(5, 3, 27, 6, NAVY)
    c.rect(7, 9, 25, 27, YELLOW)
    c.frame(7, 9, 25, 27, GREY)
    c.pattern(10, 12, QUESTION, {"#": BLACK})
    c.rect(0, 0, 4, 32, CLEAR)
    return c


if __name__ == "__main__":
    write_bmp(os.path.join(here, "UP.BMP"), face(1, False))
    write_bmp(os.path.join(here, "DEF_UP.BMP"), face(2, False))
    write_bmp(os.path.join(here, "DOWN.BMP"), face(1, True))
    write_ico(os.path.join(here, "NOICON.ICO"), no_icon())
