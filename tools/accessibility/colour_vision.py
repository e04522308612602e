#!/usr/bin/env python3
"""Shows a picture as the three common colour-vision deficiencies see it.

    tools/accessibility/colour_vision.py IN.png OUT.png [--crop X,Y,W,H] [--scale N]

OUT.png is a 2x2 grid: the picture as it is, then as seen with protanopia (no long-wavelength
cones), deuteranopia (no medium-wavelength cones) and tritanopia (no short-wavelength cones),
each labelled. --crop takes only that part of the picture; --scale N enlarges every pixel N times first (nearest neighbour), for small
sprites. A transparent picture is laid on black, the game's backdrop.

The simulation is the physiologically based model of Machado, Oliveira and Fernandes, "A
Physiologically-based Model for Simulation of Color Vision Deficiency", IEEE Transactions on
Visualization and Computer Graphics 15(6), 2009, at severity 1.0 (the full dichromacy): one
3x3 matrix per deficiency, applied to linear RGB (the sRGB curve removed first, put back after).
"""
import argparse
import sys

import numpy as np
from PIL import Image, ImageDraw

import srgb

# Machado, Oliveira and Fernandes (2009), table of matrices, severity 1.0.
MATRICES = {
    "protanopia": np.array([
        [0.152286, 1.052583, -0.204868],
        [0.114503, 0.786281, 0.099216],
        [-0.003882, -0.048116, 1.051998],
    ]),
    "deuteranopia": np.array([
        [0.367322, 0.860646, -0.227968],
        [0.280085, 0.672501, 0.047413],
        [-0.011820, 0.042940, 0.968881],
    ]),
    "tritanopia": np.array([
        [1.255528, -0.076749, -0.178779],
        [-0.078411, 0.930809, 0.147602],
        [0.004733, 0.691367, 0.303900],
    ]),
}


def simulate(rgb, deficiency):
    """rgb: HxWx3 uint8; returns the same shape as seen with DEFICIENCY."""
    linear = srgb.to_linear(rgb.astype(np.float64) / 255.0)
    seen = linear @ MATRICES[deficiency].T
    return np.round(srgb.from_linear(seen) * 255.0).astype(np.uint8)


def load_rgb(path, crop, scale):
    try:
        picture = Image.open(path)
        picture.load()
    except (OSError, ValueError) as fault:
        sys.exit(f"colour_vision: {path}: not a picture this tool reads ({fault})")
    backdrop = Image.new("RGBA", picture.size, (0, 0, 0, 255))
    rgb = Image.alpha_composite(backdrop, picture.convert("RGBA")).convert("RGB")
    if crop:
        x, y, w, h = crop
        if x + w > rgb.width or y + h > rgb.height:
            sys.exit(f"colour_vision: {path}: the crop reaches past its {rgb.width}x{rgb.height}")
        rgb = rgb.crop((x, y, x + w, y + h))
    if scale > 1:
        rgb = rgb.resize((rgb.width * scale, rgb.height * scale), Image.NEAREST)
    return np.asarray(rgb)


def grid(rgb):
    """The picture and its three simulations, 2x2, each with its name above it."""
    h, w, _ = rgb.shape
    label = 14
    sheet = Image.new("RGB", (2 * w + 4, 2 * (h + label) + 4), (64, 64, 64))
    draw = ImageDraw.Draw(sheet)
    panels = [("as drawn", rgb)] + [(name, simulate(rgb, name)) for name in MATRICES]
    for i, (name, pixels) in enumerate(panels):
        x = (i % 2) * (w + 4)
        y = (i // 2) * (h + label + 4)
        draw.text((x + 2, y + 1), name, fill=(255, 255, 255))
        sheet.paste(Image.fromarray(pixels), (x, y + label))
    return sheet


def crop_box(text):
    parts = text.split(",")
    if len(parts) != 4 or not all(p.isdigit() for p in parts) or not all(int(p) for p in parts[2:]):
        raise argparse.ArgumentTypeError(f"{text!r} is not X,Y,W,H (whole numbers, W and H not 0)")
    return tuple(int(p) for p in parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--crop", type=crop_box, metavar="X,Y,W,H")
    parser.add_argument("--scale", type=int, default=1, choices=range(1, 9), metavar="1..8")
    args = parser.parse_args()
    sheet = grid(load_rgb(args.input, args.crop, args.scale))
    try:
        sheet.save(args.output)
    except (OSError, ValueError) as fault:
        sys.exit(f"colour_vision: {args.output}: cannot write ({fault})")


if __name__ == "__main__":
    main()
