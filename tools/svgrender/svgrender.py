#!/usr/bin/env python3
"""Renders one SVG drawing of the art sources to a PNG of the pack.

    svgrender.py [--variant normal|pressed|grey] -w WIDTH -h HEIGHT SOURCE.svg OUT.png

The variants give every button its three looks from one drawing: "pressed" is the same picture a
shade darker and moved 2 px down; "grey" is its luminance (the disabled look). The drawing is wrapped
in a group that carries the filter and the shift, and rsvg-convert renders the result.
"""
import argparse
import os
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


def variant_svg(source, variant, height):
    tree = ET.parse(source)
    root = tree.getroot()
    if variant == "normal":
        return ET.tostring(root, encoding="unicode")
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
    parser.add_argument("--variant", default="normal", choices=["normal", "pressed", "grey"])
    parser.add_argument("-w", type=int, required=True)
    parser.add_argument("-h", type=int, required=True)
    parser.add_argument("source")
    parser.add_argument("out")
    args = parser.parse_args()
    if args.w <= 0 or args.h <= 0 or args.w > 4096 or args.h > 4096:
        sys.exit("svgrender: size %dx%d out of range" % (args.w, args.h))
    try:
        text = variant_svg(args.source, args.variant, args.h)
    except (OSError, ET.ParseError) as e:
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
