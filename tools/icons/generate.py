#!/usr/bin/env python3
"""Draws the product icons: one monogram tile per catalog key.

Writes assets/simge/<key>.ico (16, 24, 32, 48, 64, 128 and 256 px, 32-bit RGBA, each
image PNG-compressed) and assets/simge/<key>.png (96 x 96). Every pixel comes from the
shapes below: a rounded tile in the product's colour with a soft vertical shade and
the product's initial drawn as round-capped strokes. Only the standard library is used.

    python3 tools/icons/generate.py [output-folder]
"""
import math
import os
import struct
import sys
import zlib

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
PNG_SIZE = 96

# key -> (initial, tile colour); both catalogs, web first, in catalog order.
PRODUCTS = {
    "olvar": ("O", (0x1F, 0x6F, 0xEB)),
    "tarvo": ("T", (0xE8, 0x59, 0x0C)),
    "nolte": ("N", (0x0C, 0xA6, 0x78)),
    "doranka": ("D", (0x67, 0x41, 0xD9)),
    "sulep": ("S", (0xD6, 0x33, 0x6C)),
    "ravik": ("R", (0x10, 0x98, 0xAD)),
    "melvo": ("M", (0xE6, 0x7E, 0x00)),
    "zalvo": ("Z", (0xAE, 0x3E, 0xC9)),
    "pomar": ("P", (0x1C, 0x7E, 0xD6)),
    "kebra": ("K", (0x2F, 0x9E, 0x44)),
    "vernok": ("V", (0x34, 0x3A, 0x40)),
    "ganel": ("G", (0xC9, 0x2A, 0x2A)),
    "irves": ("I", (0x36, 0x4F, 0xC7)),
}


def seg(x0, y0, x1, y1):
    return ("seg", x0, y0, x1, y1)


def arc(cx, cy, r, a0, a1):
    """Circular arc from angle a0 to a1 in degrees (y grows downwards, 0 = right, 90 = down)."""
    return ("arc", cx, cy, r, a0, a1)


# Centre lines of the letters, cap height 1 (y from 0 at the top to 1 at the baseline).
GLYPHS = {
    "O": [arc(0.5, 0.5, 0.5, 0, 360)],
    "T": [seg(0, 0, 0.8, 0), seg(0.4, 0, 0.4, 1)],
    "N": [seg(0, 1, 0, 0), seg(0, 0, 0.72, 1), seg(0.72, 1, 0.72, 0)],
    "D": [seg(0, 0, 0, 1), seg(0, 0, 0.22, 0), seg(0, 1, 0.22, 1), arc(0.22, 0.5, 0.5, -90, 90)],
    "S": [arc(0.32, 0.25, 0.25, 90, 335), arc(0.32, 0.75, 0.25, -90, 155)],
    "R": [seg(0, 1, 0, 0), seg(0, 0, 0.3, 0), seg(0, 0.56, 0.3, 0.56),
          arc(0.3, 0.28, 0.28, -90, 90), seg(0.3, 0.56, 0.62, 1)],
    "M": [seg(0, 1, 0, 0), seg(0, 0, 0.42, 0.68), seg(0.42, 0.68, 0.84, 0), seg(0.84, 0, 0.84, 1)],
    "Z": [seg(0, 0, 0.72, 0), seg(0.72, 0, 0, 1), seg(0, 1, 0.72, 1)],
    "P": [seg(0, 1, 0, 0), seg(0, 0, 0.3, 0), seg(0, 0.56, 0.3, 0.56), arc(0.3, 0.28, 0.28, -90, 90)],
    "K": [seg(0, 0, 0, 1), seg(0.64, 0, 0, 0.62), seg(0.24, 0.4, 0.66, 1)],
    "V": [seg(0, 0, 0.42, 1), seg(0.42, 1, 0.84, 0)],
    "G": [arc(0.5, 0.5, 0.5, 0, 320), seg(1.0, 0.5, 0.56, 0.5)],
    "I": [seg(0, 0, 0, 1), seg(-0.22, 0, 0.22, 0), seg(-0.22, 1, 0.22, 1)],
}


def glyph_bounds(strokes):
    xs, ys = [], []
    for s in strokes:
        if s[0] == "seg":
            xs += [s[1], s[3]]
            ys += [s[2], s[4]]
        else:
            _, cx, cy, r, a0, a1 = s
            a = a0
            while a <= a1:
                xs.append(cx + r * math.cos(math.radians(a)))
                ys.append(cy + r * math.sin(math.radians(a)))
                a += 1
    return min(xs), min(ys), max(xs), max(ys)


def dist_seg(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
    ex, ey = px - (x0 + t * dx), py - (y0 + t * dy)
    return math.hypot(ex, ey)


def dist_arc(px, py, cx, cy, r, a0, a1):
    a = math.degrees(math.atan2(py - cy, px - cx))
    while a < a0:
        a += 360
    while a >= a0 + 360:
        a -= 360
    if a <= a1:
        return abs(math.hypot(px - cx, py - cy) - r)
    e0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    e1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    return min(math.hypot(px - e0[0], py - e0[1]), math.hypot(px - e1[0], py - e1[1]))


def rounded_box_distance(px, py, x0, y0, x1, y1, radius):
    """Signed distance to a rounded rectangle, negative inside."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - radius


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def render(letter, colour, size):
    """RGBA rows of one tile of size x size pixels."""
    margin = size / 32 if size >= 32 else 0.5
    tile = size - 2 * margin
    radius = tile * 0.22
    small = size <= 24
    cap = tile * (0.56 if small else 0.5)
    half_width = max(cap * (0.1 if small else 0.09), 0.7)

    strokes = GLYPHS[letter]
    bx0, by0, bx1, by1 = glyph_bounds(strokes)
    scale = cap / (by1 - by0)
    ox = size / 2 - (bx0 + bx1) / 2 * scale
    oy = size / 2 - (by0 + by1) / 2 * scale
    placed = []
    for s in strokes:
        if s[0] == "seg":
            placed.append(("seg", ox + s[1] * scale, oy + s[2] * scale, ox + s[3] * scale, oy + s[4] * scale))
        else:
            placed.append(("arc", ox + s[1] * scale, oy + s[2] * scale, s[3] * scale, s[4], s[5]))
    lx0, ly0 = ox + bx0 * scale - half_width - 1, oy + by0 * scale - half_width - 1
    lx1, ly1 = ox + bx1 * scale + half_width + 1, oy + by1 * scale + half_width + 1

    rows = []
    for y in range(size):
        py = y + 0.5
        # Light from above: the top is a little lighter than the bottom.
        shade = 1.12 - 0.24 * (py / size)
        base = [min(255.0, c * shade) for c in colour]
        row = bytearray()
        for x in range(size):
            px = x + 0.5
            alpha = clamp01(0.5 - rounded_box_distance(px, py, margin, margin, size - margin, size - margin, radius))
            ink = 0.0
            if alpha > 0 and lx0 <= px <= lx1 and ly0 <= py <= ly1:
                d = min(dist_seg(px, py, *s[1:]) if s[0] == "seg" else dist_arc(px, py, *s[1:]) for s in placed)
                ink = clamp01(half_width - d + 0.5)
            r, g, b = (base[i] + (255.0 - base[i]) * ink for i in range(3))
            row += bytes((round(r), round(g), round(b), round(alpha * 255)))
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    previous = bytes(size * 4)
    for row in rows:
        candidates = []
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF for i in range(len(row)))
        up = bytes((row[i] - previous[i]) & 0xFF for i in range(len(row)))
        for kind, data in ((0, row), (1, sub), (2, up)):
            candidates.append((sum(b if b < 128 else 256 - b for b in data), kind, data))
        _, kind, data = min(candidates)
        raw.append(kind)
        raw += data
        previous = row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico(images):
    """images: list of (size, png bytes)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return out + data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "simge")
    os.makedirs(folder, exist_ok=True)
    for key, (letter, colour) in PRODUCTS.items():
        images = [(s, png(render(letter, colour, s), s)) for s in ICO_SIZES]
        with open(os.path.join(folder, key + ".ico"), "wb") as f:
            f.write(ico(images))
        with open(os.path.join(folder, key + ".png"), "wb") as f:
            f.write(png(render(letter, colour, PNG_SIZE), PNG_SIZE))


if __name__ == "__main__":
    main()
