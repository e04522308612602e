#!/usr/bin/env python3
"""Packs PNG pictures into one Windows .ico (PNG-compressed entries, read by Windows Vista on).

    make_icon.py OUT.ico IN.png [IN.png ...]
"""
import struct
import sys


def png_size(data, name):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        sys.exit('%s: not a PNG file' % name)
    return struct.unpack('>II', data[16:24])


def main():
    out, names = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in names:
        with open(name, 'rb') as f:
            data = f.read()
        width, height = png_size(data, name)
        if width > 256 or height > 256:
            sys.exit('%s: %dx%d is larger than an icon can be' % (name, width, height))
        pictures.append((width, height, data))
    pictures.sort()
    offset = 6 + 16 * len(pictures)
    head = struct.pack('<HHH', 0, 1, len(pictures))
    for width, height, data in pictures:
        # 256 is written as 0; 32 bits per pixel, one plane.
        head += struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, 'wb') as f:
        f.write(head + b''.join(data for _, _, data in pictures))


if __name__ == '__main__':
    main()
