#!/usr/bin/env python3
"""Renders one SVG drawing of the art sources to a PNG of the pack.

    svgrender.py [--variant normal|pressed|grey|turnDEG|at:X:Y:SCALE] -w WIDTH -h HEIGHT SOURCE.svg OUT.png

The variants give every button its three looks from one drawing: "pressed" is the same picture a
shade darker and moved 2 px down; "grey" is its luminance (the disabled look). "at:X:Y:SCALE" puts
the drawing, SCALE times its own size, with its top left corner at (X, Y) output pixels of an
otherwise empty WIDTH x HEIGHT picture: one drawing gives every frame of a flight path, and the sheet
packer's trim keeps each frame's place as its offset. "turnDEG" (turn0 to turn359) is the drawing
turned clockwise by DEG degrees about its centre: one drawing gives every frame of a spinning
picture. The drawing is wrapped
in a group that carries the filter and the shift, and rsvg-convert renders the result.
"""
import argparse
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")

MATRICES = {
    # rgb * 0.78: a shade darker, alpha kept.
    "pressed": "0.78 0 0 0 0  0 0.78 0 0 0  0 0 0.78 0 0  0 0 0 1 0",
    # Rec. 601 luminance, lifted a little so a disabled button stays readable.
    "grey": "0.299 0.587 0.114 0 0.08  0.299 0.587 0.114 0 0.08  0.299 0.587 0.114 0 0.08  0 0 0 1 0",
}


def view_box(root):
    box = root.get("viewBox")
    if box:
        return [float(v) for v in box.replace(",", " ").split()]
    def number(name):
        text = (root.get(name) or "0").rstrip("px")
        return float(text)
    return [0.0, 0.0, number("width"), number("height")]


def placement(variant):
    """(x, y, scale) of an "at:X:Y:SCALE" variant, or None for any other variant."""
    if not variant.startswith("at:"):
        return None
    parts = variant.split(":")[1:]
    if len(parts) != 3:
        raise ValueError("variant %s: want at:X:Y:SCALE" % variant)
    x, y, scale = (float(v) for v in parts)
    if not (scale > 0 and scale < 64 and abs(x) < 1e5 and abs(y) < 1e5):
        raise ValueError("variant %s out of range" % variant)
    return x, y, scale


def placed_svg(root, where, width, height):
    x, y, scale = where
    box = view_box(root)
    wrapper = ET.Element("{%s}svg" % SVG, {
        "viewBox": "0 0 %d %d" % (width, height), "width": str(width), "height": str(height)})
    inner = ET.SubElement(wrapper, "{%s}svg" % SVG, {
        "x": "%g" % x, "y": "%g" % y, "width": "%g" % (box[2] * scale), "height": "%g" % (box[3] * scale),
        "viewBox": " ".join("%g" % v for v in box), "overflow": "visible"})
    for child in list(root):
        inner.append(child)
    return ET.tostring(wrapper, encoding="unicode")


TURN = re.compile(r"^turn([0-9]{1,3})$")


def turn_of(variant):
    """Degrees of a "turnDEG" variant (0 to 359), or None for any other variant."""
    match = TURN.match(variant)
    if not match:
        return None
    degrees = int(match.group(1))
    if degrees >= 360:
        raise ValueError("variant %s out of range" % variant)
    return degrees


def turned_svg(root, degrees):
    box = view_box(root)
    wrapper = ET.Element("{%s}svg" % SVG, {
        "viewBox": " ".join("%g" % v for v in box),
        "width": root.get("width") or "%g" % box[2],
        "height": root.get("height") or "%g" % box[3],
    })
    group = ET.SubElement(wrapper, "{%s}g" % SVG, {
        "transform": "rotate(%d %g %g)" % (degrees, box[0] + box[2] / 2.0, box[1] + box[3] / 2.0)})
    for child in list(root):
        group.append(child)
    return ET.tostring(wrapper, encoding="unicode")


def variant_svg(source, variant, height, width=0):
    tree = ET.parse(source)
    root = tree.getroot()
    if variant == "normal":
        return ET.tostring(root, encoding="unicode")
    where = placement(variant)
    if where:
        return placed_svg(root, where, width, height)
    degrees = turn_of(variant)
    if degrees is not None:
        return turned_svg(root, degrees)
    box = view_box(root)
    wrapper = ET.Element("{%s}svg" % SVG, {
        "viewBox": " ".join("%g" % v for v in box),
        "width": root.get("width") or "%g" % box[2],
        "height": root.get("height") or "%g" % box[3],
    })
    defs = ET.SubElement(wrapper, "{%s}defs" % SVG)
    filt = ET.SubElement(defs, "{%s}filter" % SVG, {"id": "qg-variant", "color-interpolation-filters": "sRGB"})
    ET.SubElement(filt, "{%s}feColorMatrix" % SVG, {"type": "matrix", "values": MATRICES[variant]})
    group = ET.SubElement(wrapper, "{%s}g" % SVG, {"filter": "url(#qg-variant)"})
    if variant == "pressed":
        # 2 output pixels, in the drawing's own units.
        shift = 2.0 * box[3] / height if height else 0.0
        group = ET.SubElement(group, "{%s}g" % SVG, {"transform": "translate(0 %g)" % shift})
    for child in list(root):
        group.append(child)
    return ET.tostring(wrapper, encoding="unicode")


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--variant", default="normal")
    parser.add_argument("-w", type=int, required=True)
    parser.add_argument("-h", type=int, required=True)
    parser.add_argument("source")
    parser.add_argument("out")
    args = parser.parse_args()
    if args.w <= 0 or args.h <= 0 or args.w > 4096 or args.h > 4096:
        sys.exit("svgrender: size %dx%d out of range" % (args.w, args.h))
    if (args.variant not in ("normal", "pressed", "grey") and not args.variant.startswith("at:")
            and not TURN.match(args.variant)):
        sys.exit("svgrender: unknown variant %s" % args.variant)
    try:
        text = variant_svg(args.source, args.variant, args.h, args.w)
    except (OSError, ET.ParseError, ValueError) as e:
        sys.exit("svgrender: %s: %s" % (args.source, e))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    # Drawings are self-contained (no external references), so the text goes in on stdin and nothing
    # is written beside the sources.
    tmp = args.out + ".tmp"
    try:
        subprocess.run(["rsvg-convert", "-w", str(args.w), "-h", str(args.h), "-f", "png", "-o", tmp],
                       input=text.encode("utf-8"), check=True)
        os.replace(tmp, args.out)
    except (OSError, subprocess.CalledProcessError) as e:
        if os.path.exists(tmp):
            os.remove(tmp)
        sys.exit("svgrender: %s: %s" % (args.source, e))

if __name__ == "__main__":
    main()
