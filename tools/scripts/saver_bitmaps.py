"""Writing the screen-saver modules' 16-colour pictures: BMP files with a 40-byte header and ICO
files with one image, both 4 bits a pixel in the display's sixteen standard colours. A picture is
a list of rows, top first, each a list of colour indices into PALETTE. The modules' generator
scripts import this file (sys.path gets this folder) and write their output next to themselves."""
import struct

# The sixteen standard colours as (red, green, blue), in their index order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, LIGHT_GREY = range(8)
DARK_GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


def nearest(rgb):
    """The index of the standard colour closest to rgb."""
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, PALETTE[i])))


def _palette_bytes():
    return b"".join(bytes([b, g, r, 0]) for r, g, b in PALETTE)


def _nibble_rows(picture):
    """The picture's rows bottom first, two pixels a byte, each row padded to four bytes."""
    width = len(picture[0])
    row_bytes = (width + 7) // 8 * 4
    rows = []
    for row in reversed(picture):
        bits = bytearray(row_bytes)
        for x, index in enumerate(row):
            bits[x // 2] |= index << (0 if x % 2 else 4)
        rows.append(bytes(bits))
    return b"".join(rows)


def _info_header(width, height, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_bytes, 0, 0, 16, 0)


def write_bmp(path, picture):
    """A 16-colour BMP file of the picture."""
    width, height = len(picture[0]), len(picture)
    pixels = _nibble_rows(picture)
    info = _info_header(width, height, len(pixels)) + _palette_bytes()
    offset = 14 + len(info)
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        out.write(info + pixels)


def write_ico(path, picture, transparent):
    """A one-image 16-colour ICO file of the square picture; where transparent(x, y) holds, the
    AND mask lets the background show (and the image's pixel is black)."""
    size = len(picture)
    shown = [[0 if transparent(x, y) else index for x, index in enumerate(row)]
             for y, row in enumerate(picture)]
    colours = _nibble_rows(shown)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row_bytes)
        for x in range(size):
            if transparent(x, y):
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    image = _info_header(size, 2 * size, 0) + _palette_bytes() + colours + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)
