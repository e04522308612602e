#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets.

PNG and WAV seeds are written here (every PNG colour type the loader handles,
the WAV layouts the reader accepts and a few it refuses); the Ogg seeds are cut
from the game's own music, made by the asset generator. Replay script seeds
cover both line forms, COUNT KEYS and COUNT KEYS / PRESSES, and a few faults. The
board's seeds are requests: a method's initial, a path, a line end and a body.
    python3 fuzz/make_corpus.py
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]  # first column and row, then steps, of each pass


def png(width, height, colour_type, bit_depth, rows, extra=b"", interlace=0):
    """rows: the picture's rows, unfiltered; interlaced, they are cut into passes
    (whole bytes a pixel only)."""
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace)
    if interlace:
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
        assert bit_depth >= 8
        size = channels * bit_depth // 8
        rows = [b"".join(rows[y][x * size:(x + 1) * size] for x in range(x0, width, dx))
                for x0, y0, dx, dy in ADAM7 for y in range(y0, height, dy)]
        rows = [r for r in rows if r]
    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def icc_profile(colour_space):
    """A minimal colour profile libpng accepts: a header and no tags."""
    profile = bytearray(132)
    struct.pack_into(">II", profile, 0, len(profile), 0)
    struct.pack_into(">I4s4s4s", profile, 8, 0x02100000, b"mntr", colour_space, b"XYZ ")
    profile[36:40] = b"acsp"
    struct.pack_into(">III", profile, 68, 0xF6D6, 0x10000, 0xD32D)  # the D50 white point
    return bytes(profile)


def wav(channels, bits, rate, frames, tag=1, extra_chunks=b"", data_first=False):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    body = bytes((i * 37) & 0xFF for i in range(frames * block))
    fmt_chunk = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    data_chunk = b"data" + struct.pack("<I", len(body)) + body + (b"\x00" if len(body) % 2 else b"")
    chunks = extra_chunks + (data_chunk + fmt_chunk if data_first else fmt_chunk + data_chunk)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def write(folder, name, content):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(content)


def main():
    magenta_rgb = [bytes([255, 0, 255, 10, 20, 30] * 4) for _ in range(4)]
    write("png", "rgb8.png", png(8, 4, 2, 8, magenta_rgb))
    write("png", "rgba8.png", png(4, 4, 6, 8, [bytes([1, 2, 3, 128] * 4)] * 4))
    write("png", "grey16.png", png(4, 4, 0, 16, [bytes(range(8))] * 4))
    write("png", "grey-alpha8.png", png(4, 2, 4, 8, [bytes([9, 0, 9, 255] * 2)] * 2))
    palette = chunk(b"PLTE", bytes([255, 0, 255, 0, 255, 0, 0, 0, 255]))
    trns = chunk(b"tRNS", b"\x00")
    write("png", "palette-trns.png", png(4, 4, 3, 8, [bytes([0, 1, 2, 1])] * 4, palette + trns))
    write("png", "interlaced.png", png(8, 8, 2, 8, [bytes(24)] * 8, interlace=1))
    write("png", "rgb16.png", png(2, 2, 2, 16, [bytes(range(12))] * 2))
    # Colour chunks the loader must leave unapplied: the pixels stay as stored.
    near_key = [bytes([254, 0, 255, 128, 64, 32] * 4) for _ in range(4)]
    write("png", "gamma-1.0.png", png(8, 4, 2, 8, near_key, chunk(b"gAMA", struct.pack(">I", 100000))))
    write("png", "gamma-1-over-1.8.png",
          png(8, 4, 2, 8, near_key, chunk(b"gAMA", struct.pack(">I", 55556))))
    write("png", "srgb.png", png(8, 4, 2, 8, near_key,
                                 chunk(b"gAMA", struct.pack(">I", 45455)) + chunk(b"sRGB", b"\x00")))
    # Stored without compression: libpng drops a profile that squeezes this small.
    iccp = chunk(b"iCCP", b"wide\x00\x00" + zlib.compress(icc_profile(b"RGB "), 0))
    write("png", "iccp.png", png(8, 4, 2, 8, near_key, iccp))
    grey_iccp = chunk(b"iCCP", b"wide\x00\x00" + zlib.compress(icc_profile(b"GRAY"), 0))
    write("png", "iccp-grey16-interlaced.png",
          png(4, 4, 0, 16, [bytes(range(8))] * 4, grey_iccp, interlace=1))
    chrm = struct.pack(">8I", 31270, 32900, 73470, 26530, 11520, 82650, 15660, 1770)
    write("png", "chrm-gamma-1.0-rgba.png",
          png(4, 4, 6, 8, [bytes([254, 0, 255, 200] * 4)] * 4,
              chunk(b"gAMA", struct.pack(">I", 100000)) + chunk(b"cHRM", chrm)))
    # A chunk the game has no use for, declaring nearly 2 GB: skipped, never allocated.
    signature_and_header = png(4, 4, 3, 8, [bytes(4)] * 4)[:33]
    huge_splt = struct.pack(">I", 0x73737373) + b"sPLT" + b"s" * 16
    write("png", "huge-splt.png", signature_and_header + palette + huge_splt)
    write("png", "rgb-trns.png", png(4, 2, 2, 8, [bytes([254, 0, 255, 1, 2, 3] * 2)] * 2,
                                     chunk(b"tRNS", bytes([0, 1, 0, 2, 0, 3]))))

    write("wav", "mono8.wav", wav(1, 8, 8000, 16))
    write("wav", "stereo16.wav", wav(2, 16, 44100, 8))
    write("wav", "odd-chunk.wav", wav(1, 16, 22050, 5, extra_chunks=b"LIST\x03\x00\x00\x00abc\x00"))
    write("wav", "data-first.wav", wav(1, 8, 11025, 7, data_first=True))
    write("wav", "float.wav", wav(1, 32, 44100, 4, tag=3))
    truncated = wav(2, 16, 48000, 32)
    write("wav", "truncated.wav", truncated[: len(truncated) - 37])

    write("script", "presses.script",
          b"# taps, second presses and holds without a press\n"
          b"3 -\n1 - / E\n20 RF\n1 RF / FF\n4 F / -\n1\tLU\t/\tXLU\r\n2 - / -\n")
    write("script", "many-presses.script", b"1 - / " + b"F" * 99 + b"\n1 E / " + b"E" * 100 + b"\n")
    write("script", "bad-slash.script", b"1 E\n2 F /F\n3 F/ F\n4 F /\n")

    write("board", "board", b"G/api/board\n")
    write("board", "player", b"G/api/players/Ann\n")
    write("board", "delete", b"D/api/runs/" + b"a" * 64 + b"\n")
    # A number no double holds: the parser throws out_of_range, not parse_error.
    write("board", "huge-number", b"P/api/runs\n{\"player\":222200000000080727712429508e131341P")
    recording = ("1 - / E\n120 RF\n60 L\n#game 1 181 181 1\n"
                 "#end sixshot 1.0 frames 181 games 1 state 0123456789abcdef\n")
    write("board", "submit", b"P/api/runs\n" + json.dumps(
        {"player": "Ann", "key": "key-of-ann-0123456789", "recording": recording}).encode())

    with open(os.path.join(DATA, "sbg.ogg"), "rb") as f:
        music = f.read()
    write("ogg", "music-head.ogg", music[:6000])
    write("ogg", "music-pages.ogg", music[:24000])


if __name__ == "__main__":
    main()
