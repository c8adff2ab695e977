#!/usr/bin/env python3
"""Draws Solids' pictures from a small 3-D model: a ball of 12 x 8 flat facets, checkered red and
white, spinning about a tilted axis and lit from the upper left. frame0.bmp to frame9.bmp are
128 x 128 in 16 colours, the ball centred on black with a margin of at least 6 pixels (the module
moves it by up to 4 a step and the margin erases its last place); each frame turns the ball by a
tenth of two facets, so frame 9 leads back into frame 0. solids.ico is the ball of frame 0 at
32 x 32. Run it in this folder: python3 make_solids_pictures.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "scripts"))
import saver_bitmaps as art  # noqa: E402

SEGMENTS = 12  # facets around the axis
BANDS = 8      # facets from pole to pole
FRAMES = 10
TILT_TOWARDS_VIEWER = math.radians(28)
TILT_SIDEWAYS = math.radians(-18)
LIGHT = (-0.5, -0.6, 0.62)  # towards the light: left, up, towards the viewer


def normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def turned(point, spin):
    """The model's point spun about its axis, then the axis tilted; y down, z to the viewer."""
    x, y, z = point
    x, z = x * math.cos(spin) + z * math.sin(spin), -x * math.sin(spin) + z * math.cos(spin)
    y, z = (y * math.cos(TILT_TOWARDS_VIEWER) - z * math.sin(TILT_TOWARDS_VIEWER),
            y * math.sin(TILT_TOWARDS_VIEWER) + z * math.cos(TILT_TOWARDS_VIEWER))
    x, y = (x * math.cos(TILT_SIDEWAYS) - y * math.sin(TILT_SIDEWAYS),
            x * math.sin(TILT_SIDEWAYS) + y * math.cos(TILT_SIDEWAYS))
    return x, y, z


def vertex(segment, band):
    """A corner of the facet grid on the unit sphere; the axis is y."""
    latitude = math.pi * band / BANDS - math.pi / 2
    longitude = 2 * math.pi * segment / SEGMENTS
    return (math.cos(latitude) * math.cos(longitude), math.sin(latitude),
            math.cos(latitude) * math.sin(longitude))


def facets(spin):
    """Each facet facing the viewer: its corners (turned) and its colour index."""
    light = normalised(LIGHT)
    shown = []
    for band in range(BANDS):
        for segment in range(SEGMENTS):
            corners = [turned(vertex(s, b), spin) for s, b in
                       ((segment, band), (segment + 1, band), (segment + 1, band + 1),
                        (segment, band + 1))]
            centre = normalised(tuple(sum(c[i] for c in corners) / 4 for i in range(3)))
            if centre[2] <= 0:
                continue  # facing away
            brightness = max(0.0, sum(a * b for a, b in zip(centre, light)))
            if (segment + band) % 2:
                colour = art.RED if brightness > 0.45 else art.DARK_RED
            else:
                colour = (art.WHITE if brightness > 0.6 else
                          art.LIGHT_GREY if brightness > 0.25 else art.DARK_GREY)
            shown.append((corners, colour))
    return shown


def inside(px, py, polygon):
    """Whether the point lies in the convex polygon (either winding)."""
    sign = 0
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
        if abs(cross) < 1e-12:
            continue
        if sign == 0:
            sign = 1 if cross > 0 else -1
        elif (cross > 0) != (sign > 0):
            return False
    return True


def picture(size, radius, spin):
    """The ball of the given radius centred in a black square picture."""
    rows = [[art.BLACK] * size for _ in range(size)]
    centre = size / 2
    for corners, colour in facets(spin):
        polygon = [(centre + radius * x, centre + radius * y) for x, y, _ in corners]
        left = max(0, int(min(p[0] for p in polygon)))
        right = min(size - 1, int(max(p[0] for p in polygon)) + 1)
        top = max(0, int(min(p[1] for p in polygon)))
        bottom = min(size - 1, int(max(p[1] for p in polygon)) + 1)
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if inside(x + 0.5, y + 0.5, polygon):
                    rows[y][x] = colour
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    turn = 2 * (2 * math.pi / SEGMENTS) / FRAMES
    for frame in range(FRAMES):
        art.write_bmp(os.path.join(here, "frame%d.bmp" % frame), picture(128, 58, frame * turn))
    icon = picture(32, 15, 0)
    art.write_ico(os.path.join(here, "solids.ico"), icon,
                  lambda x, y: (x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2 > 15.5 ** 2)


if __name__ == "__main__":
    main()
