#!/usr/bin/env python3
"""Writes paint_tween_noise.png: 128 x 128 tileable value noise (grey, opaque) that frays the
edge of the fill reveal's disc. Deterministic: the same bytes on every run.

    python3 tools/noise/make_paint_tween_noise.py
"""
import os
import struct
import zlib

SIZE = 128
OCTAVES = ((8, 0.5), (16, 0.3), (32, 0.2))  # lattice cells per side, weight


def lattice(cells, seed):
    # a small linear congruential generator, so no library version changes the texture
    state = seed
    values = []
    for _ in range(cells * cells):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        values.append((state >> 8) / float(1 << 23))
    return values


def smooth(t):
    return t * t * (3 - 2 * t)


def sample(values, cells, x, y):
    fx = x * cells / SIZE
    fy = y * cells / SIZE
    x0, y0 = int(fx), int(fy)
    tx, ty = smooth(fx - x0), smooth(fy - y0)
    x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells  # wraps: the texture tiles
    x0, y0 = x0 % cells, y0 % cells
    a = values[x0 + y0 * cells] * (1 - tx) + values[x1 + y0 * cells] * tx
    b = values[x0 + y1 * cells] * (1 - tx) + values[x1 + y1 * cells] * tx
    return a * (1 - ty) + b * ty


def main():
    layers = [(lattice(cells, 7919 * (i + 1)), cells, w) for i, (cells, w) in enumerate(OCTAVES)]
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # filter: none
        for x in range(SIZE):
            v = sum(w * sample(vals, cells, x, y) for vals, cells, w in layers)
            g = max(0, min(255, int(round(v * 255))))
            rows += bytes((g, g, g, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                       "Textures", "paint_tween_noise.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
