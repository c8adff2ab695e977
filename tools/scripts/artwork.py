"""Small pixel canvases in the 16 standard colours, written as 4-bit BMP and ICO files.

The package's pictures (Program Manager's icons, PICKAPP's button faces) are drawn by the
generator scripts beside them with these helpers; their output is checked in next to the script.
"""
import struct

# The 16 standard colours, in palette order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # an icon pixel that lets the screen show through


class Canvas:
    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        """Fills the pixels left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.rect(left, top, right, top + 1, colour)
        self.rect(left, bottom - 1, right, bottom, colour)
        self.rect(left, top, left + 1, bottom, colour)
        self.rect(right - 1, top, right, bottom, colour)

    def bevel(self, left, top, right, bottom, light, dark, depth=1):
        """A raised edge: light along the top and left, dark along the bottom and right."""
        for d in range(depth):
            self.rect(left + d, top + d, right - d, top + d + 1, light)
            self.rect(left + d, top + d, left + d + 1, bottom - d, light)
            self.rect(left + d, bottom - d - 1, right - d, bottom - d, dark)
            self.rect(right - d - 1, top + d, right - d, bottom - d, dark)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def pattern(self, left, top, rows, colours):
        """Paints a picture given as strings; each character is looked up in `colours`."""
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                if key in colours:
                    self.put(left + dx, top + dy, colours[key])


def _palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def _xor_rows(canvas):
    """The 4-bit picture, bottom row first, each row padded to 4 bytes."""
    stride = (canvas.width * 4 + 31) // 32 * 4
    data = bytearray()
    for row in reversed(canvas.pixels):
        packed = bytearray(stride)
        for x, colour in enumerate(row):
            value = 0 if colour is CLEAR else colour
            packed[x // 2] |= value << (4 if x % 2 == 0 else 0)
        data += packed
    return bytes(data)


def _mask_rows(canvas):
    """The 1-bit mask (set where the screen shows), bottom row first, rows padded to 4 bytes."""
    stride = (canvas.width + 31) // 32 * 4
    data = bytearray()
    for row in reversed(canvas.pixels):
        packed = bytearray(stride)
        for x, colour in enumerate(row):
            if colour is CLEAR:
                packed[x // 8] |= 0x80 >> (x % 8)
        data += packed
    return bytes(data)


def _info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def write_bmp(path, canvas):
    pixels = _xor_rows(canvas)
    offset = 14 + 40 + 64
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + _info_header(canvas.width, canvas.height, len(pixels)))
        out.write(_palette_bytes() + pixels)


def write_ico(path, canvas):
    xor = _xor_rows(canvas)
    mask = _mask_rows(canvas)
    image = _info_header(canvas.width, canvas.height * 2, len(xor) + len(mask))
    image += _palette_bytes() + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(image), 22)
    with open(path, "wb") as out:
        out.write(directory + entry + image)
