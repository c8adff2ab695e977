#!/usr/bin/env python3
"""Draws INSTALL's icons (32 x 32, 16 colours) into this folder: INSTALL.ICO (the program, shown
in the target-directory dialog) and DISK.ICO (a distribution disk, shown in the disk prompt).
Run it again after a change and check in its output."""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "scripts"))
from artwork import BLACK, BLUE, GREY, NAVY, SILVER, WHITE, YELLOW, Canvas, write_ico


def disk(canvas, left, top, size):
    right, bottom = left + size, top + size
    canvas.rect(left, top, right, bottom, NAVY)
    canvas.frame(left, top, right, bottom, BLACK)
    canvas.rect(left + 6, top + 1, right - 6, top + size // 3, SILVER)
    canvas.rect(right - 11, top + 2, right - 8, top + size // 3 - 1, NAVY)
    canvas.rect(left + 4, top + size // 2, right - 4, bottom - 1, WHITE)
    for y in range(top + size // 2 + 3, bottom - 2, 3):
        canvas.rect(left + 6, y, right - 6, y + 1, GREY)


def disk_icon():
    c = Canvas(32, 32)
    disk(c, 3, 3, 26)
    return c


def install_icon():
    c = Canvas(32, 32)
    disk(c, 1, 1, 20)
    c.rect(20, 14, 31, 31, YELLOW)
    c.frame(20, 14, 31, 31, BLACK)
    for y in (18, 22, 26):
        c.rect(23, y, 28, y + 2, BLUE)
    return c


write_ico(os.path.join(here, "INSTALL.ICO"), install_icon())
write_ico(os.path.join(here, "DISK.ICO"), disk_icon())
