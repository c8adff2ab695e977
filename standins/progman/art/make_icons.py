#!/usr/bin/env python3
"""Draws Program Manager's icons (32 x 32, 16 colours) into this folder:
PROGMAN.ICO (the program), GROUP.ICO (every minimised group), ITEM.ICO (an item whose program has
no icon), TOOLS.ICO and NOTES.ICO (two more for the group-icon chooser to offer).
Run it again after a change and check in its output."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "tools", "scripts"))
from artwork import (AQUA, BLACK, BLUE, CLEAR, GREY, LIME, MAROON, NAVY, OLIVE, RED, SILVER,
                     TEAL, WHITE, YELLOW, Canvas, write_ico)


def window_frame(canvas, left, top, right, bottom, caption):
    canvas.rect(left, top, right, bottom, WHITE)
    canvas.frame(left, top, right, bottom, BLACK)
    canvas.rect(left + 1, top + 1, right - 1, top + 5, caption)
    canvas.rect(left + 2, top + 2, left + 4, top + 4, SILVER)


def program_icon():
    c = Canvas(32, 32)
    window_frame(c, 1, 3, 31, 28, NAVY)
    for i, colour in enumerate((RED, LIME, BLUE, YELLOW)):
        x = 5 + (i % 2) * 12
        y = 11 + (i // 2) * 8
        c.rect(x, y, x + 8, y + 6, colour)
        c.frame(x, y, x + 8, y + 6, BLACK)
    return c


def group_icon():
    c = Canvas(32, 32)
    window_frame(c, 2, 4, 30, 28, TEAL)
    for row in range(3):
        for column in range(3):
            x = 6 + column * 8
            y = 11 + row * 5
            c.rect(x, y, x + 5, y + 3, GREY if (row + column) % 2 else NAVY)
    return c


def item_icon():
    c = Canvas(32, 32)
    window_frame(c, 3, 5, 29, 27, NAVY)
    c.rect(6, 12, 26, 13, GREY)
    c.rect(6, 16, 22, 17, GREY)
    c.rect(6, 20, 24, 21, GREY)
    return c


def tools_icon():
    c = Canvas(32, 32)
    c.line(6, 26, 22, 10, MAROON)
    c.line(7, 26, 23, 10, MAROON)
    c.line(6, 25, 22, 9, OLIVE)
    c.disc(24, 8, 5, GREY)
    c.disc(24, 8, 2, CLEAR)
    c.rect(22, 2, 27, 6, CLEAR)
    c.line(8, 8, 25, 25, BLACK)
    c.line(9, 8, 26, 25, BLACK)
    c.rect(4, 4, 11, 11, SILVER)
    c.frame(4, 4, 11, 11, BLACK)
    return c


def notes_icon():
    c = Canvas(32, 32)
    c.rect(6, 2, 26, 30, YELLOW)
    c.frame(6, 2, 26, 30, BLACK)
    for y in range(8, 27, 4):
        c.rect(9, y, 23, y + 1, BLUE)
    c.rect(6, 2, 26, 5, AQUA)
    c.frame(6, 2, 26, 5, BLACK)
    return c


ICONS = {
    "PROGMAN.ICO": program_icon,
    "GROUP.ICO": group_icon,
    "ITEM.ICO": item_icon,
    "TOOLS.ICO": tools_icon,
    "NOTES.ICO": notes_icon,
}

if __name__ == "__main__":
    for name, draw in ICONS.items():
        write_ico(os.path.join(here, name), draw())
