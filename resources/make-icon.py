#!/usr/bin/env python3
# Draws the program's icon: a red seven-segment "q." on a dark rounded square.
#
# To redraw, edit the constants below and run `python3 resources/make-icon.py`; it rewrites
# sevensegred48.png (shown in the About window), sevensegred96.png (for high-DPI screens) and
# sevensegred.svg (the desktop's scalable icon) beside this script. Only the Python 3 standard library is used, and the output is the same
# byte for byte on every run, so a redraw shows up in git only when the picture changes.
import os
import struct
import zlib

# Everything is laid out on a 48 by 48 grid and scaled for the larger size.
GRID = 48.0
SAMPLES = 4  # per axis, per pixel: 16 samples smooth the edges

BACKGROUND = (32, 32, 36)
LIT = (255, 24, 24)
UNLIT = (70, 30, 32)
CORNER_RADIUS = 9.0

# The digit's box and bar thickness; SLANT leans it right like a real display's digits.
LEFT, RIGHT, TOP, BOTTOM = 13.0, 31.0, 9.0, 39.0
THICK = 4.6
GAP = 0.9
SLANT = 0.09

# Seven-segment "q": a, b, c, f and g lit; d and e stay dark. The decimal point is lit.
LIT_SEGMENTS = {"a", "b", "c", "f", "g"}
POINT_CENTRE = (37.0, 37.0)
POINT_RADIUS = 2.7


def horizontal_bar(x1, x2, y):
    h = THICK / 2
    return [(x1, y), (x1 + h, y - h), (x2 - h, y - h), (x2, y), (x2 - h, y + h), (x1 + h, y + h)]


def vertical_bar(x, y1, y2):
    h = THICK / 2
    return [(x, y1), (x + h, y1 + h), (x + h, y2 - h), (x, y2), (x - h, y2 - h), (x - h, y1 + h)]


def segments():
    middle = (TOP + BOTTOM) / 2
    return {
        "a": horizontal_bar(LEFT + GAP, RIGHT - GAP, TOP),
        "b": vertical_bar(RIGHT, TOP + GAP, middle - GAP),
        "c": vertical_bar(RIGHT, middle + GAP, BOTTOM - GAP),
        "d": horizontal_bar(LEFT + GAP, RIGHT - GAP, BOTTOM),
        "e": vertical_bar(LEFT, middle + GAP, BOTTOM - GAP),
        "f": vertical_bar(LEFT, TOP + GAP, middle - GAP),
        "g": horizontal_bar(LEFT + GAP, RIGHT - GAP, middle),
    }


def slanted(polygon):
    centre = (TOP + BOTTOM) / 2
    return [(x + (centre - y) * SLANT, y) for x, y in polygon]


def inside_convex(polygon, x, y):
    # The bars are convex and wound clockwise on screen: inside means right of every edge.
    n = len(polygon)
    for i in range(n):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % n]
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def inside_rounded_square(x, y):
    lo, hi = 1.0 + CORNER_RADIUS, GRID - 1.0 - CORNER_RADIUS
    dx = max(lo - x, 0.0, x - hi)
    dy = max(lo - y, 0.0, y - hi)
    return dx * dx + dy * dy <= CORNER_RADIUS * CORNER_RADIUS


def colour_at(shapes, x, y):
    """The colour at grid point (x, y), or None outside the icon."""
    if not inside_rounded_square(x, y):
        return None
    for polygon, colour in shapes:
        if inside_convex(polygon, x, y):
            return colour
    px, py = POINT_CENTRE
    if (x - px) ** 2 + (y - py) ** 2 <= POINT_RADIUS ** 2:
        return LIT
    return BACKGROUND


def render(size):
    shapes = [(slanted(polygon), LIT if name in LIT_SEGMENTS else UNLIT)
              for name, polygon in segments().items()]
    scale = GRID / size
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter type 0 for this row
        for column in range(size):
            covered, red, green, blue = 0, 0, 0, 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) * scale
                    y = (row + (sy + 0.5) / SAMPLES) * scale
                    colour = colour_at(shapes, x, y)
                    if colour is not None:
                        covered += 1
                        red += colour[0]
                        green += colour[1]
                        blue += colour[2]
            if covered:
                # Colour averaged over the covered samples only: edges fade in alpha, not
                # towards black.
                line += bytes([round(red / covered), round(green / covered),
                               round(blue / covered), round(255 * covered / SAMPLES ** 2)])
            else:
                line += bytes(4)
        rows.append(bytes(line))
    return b"".join(rows)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, size):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", zlib.compress(render(size), 9)))
        out.write(png_chunk(b"IEND", b""))


def svg_number(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def svg_colour(colour):
    return "#%02x%02x%02x" % colour


def write_svg(path):
    # The same shapes as the pictures, in the same order: a bar drawn later never covers an
    # earlier one, since they do not overlap.
    size = svg_number(GRID)
    side = svg_number(GRID - 2.0)
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}">',
        f'  <rect x="1" y="1" width="{side}" height="{side}" rx="{svg_number(CORNER_RADIUS)}" '
        f'fill="{svg_colour(BACKGROUND)}"/>',
    ]
    for name, polygon in segments().items():
        points = " ".join(f"{svg_number(x)},{svg_number(y)}" for x, y in slanted(polygon))
        colour = LIT if name in LIT_SEGMENTS else UNLIT
        lines.append(f'  <polygon points="{points}" fill="{svg_colour(colour)}"/>')
    px, py = POINT_CENTRE
    lines.append(f'  <circle cx="{svg_number(px)}" cy="{svg_number(py)}" '
                 f'r="{svg_number(POINT_RADIUS)}" fill="{svg_colour(LIT)}"/>')
    lines.append("</svg>")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (48, 96):
        write_png(os.path.join(here, f"sevensegred{size}.png"), size)
    write_svg(os.path.join(here, "sevensegred.svg"))
