#!/usr/bin/env python3
"""Draws maze's picture, saver.bmp: a 32 x 32, 16-colour command prompt, "C:\\>" in light grey
with a white cursor after it, on black. Run it in this folder: python3 make_maze_picture.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "scripts"))
import saver_bitmaps as art  # noqa: E402

# Five-by-seven glyphs, "#" for a lit pixel.
GLYPHS = {
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    ":": ["     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "],
    "\\": ["#    ", "#    ", " #   ", "  #  ", "   # ", "    #", "    #"],
    ">": ["#    ", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#    "],
}


def main():
    picture = [[art.BLACK] * 32 for _ in range(32)]
    left, top = 1, 12
    for glyph in "C:\\>":
        for y, row in enumerate(GLYPHS[glyph]):
            for x, lit in enumerate(row):
                if lit == "#":
                    picture[top + y][left + x] = art.LIGHT_GREY
        left += 6 if glyph != ":" else 4
    for x in range(left + 1, left + 6):
        picture[top + 6][x] = art.WHITE
        picture[top + 5][x] = art.WHITE
    art.write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "saver.bmp"), picture)


if __name__ == "__main__":
    main()
