#!/usr/bin/env python3
"""Converts a TrueColor screenshot in X's window dump format (what `xwd` writes) to a PNG.

    tools/xwd_to_png.py IN.xwd OUT.png

Reads 24- and 32-bit pixels in either byte order with any red, green and blue masks; refuses
anything else with one line naming the file and the fault.
"""
import struct
import sys
import zlib


def fail(path, why):
    sys.exit(f"xwd_to_png: {path}: {why}")


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        fail(path, "too short for a window dump header")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0:3]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2:
        fail(path, f"not a version 7 ZPixmap dump (version {version}, format {pixmap_format})")
    if bits_per_pixel not in (24, 32):
        fail(path, f"{bits_per_pixel} bits a pixel; only 24 and 32 are read")
    start = header_size + 12 * ncolors
    if bytes_per_line < width * bits_per_pixel // 8 or start + bytes_per_line * height > len(data):
        fail(path, f"its pixels ({width}x{height}, {bytes_per_line} bytes a row) overrun the file")
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [shift_of(m) for m in masks]
    rows = []
    for y in range(height):
        row = bytearray([0])  # PNG filter: none
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        for x in range(0, width * step, step):
            pixel = int.from_bytes(line[x:x + step], order)
            row += bytes((pixel & m) >> s for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return width, height, b"".join(rows)


def write_png(path, width, height, raw):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: xwd_to_png.py IN.xwd OUT.png")
    write_png(sys.argv[2], *read_xwd(sys.argv[1]))
