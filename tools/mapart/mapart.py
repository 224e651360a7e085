#!/usr/bin/env python3
"""Writes the drawings, lists and data files of the maps, the figures and the ice effect.

    mapart.py OUT_DIR        (normally resources/scene)

Everything it writes is committed; run it again after changing a drawing here. Out:
  art/**.svg              the drawings (rendered at build time by tools/svgrender)
  scene.svg.tsv           which drawing becomes which PNG of the pack, at what size and place
  scene.sheets.tsv        which PNGs are packed into which sheet
  files/**                map-scene files and character files, copied into the pack as they are

Figures are built from parts (legs, body, two arms, head) drawn on one canvas per character, so the
composite animation stacks them in place; each action moves the parts frame by frame.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "svgrender"))
import svgdoc  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/scene"
svg_rows = []
sheet_rows = []
written = set()

INK = "#263238"


def write(path, text):
    svgdoc.write(OUT, path, text)
    written.add(path)



def drawing(name, w, h, body, defs=""):
    """Writes art/NAME.svg; returns its path relative to OUT."""
    path = "art/%s.svg" % name
    write(path, svgdoc.svg(w, h, body, defs))
    return path


def render(svg_path, png, w, h, variant="normal", sheet=None):
    svg_rows.append((svg_path, png, w, h, variant))
    if sheet:
        sheet_rows.append((sheet, png))


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(c * f))) for c in (r, g, b))


# ---------------------------------------------------------------------------------------- figures

SKIN, SKIN_LINE = "#FFD7B5", "#C98E6B"

CHARACTERS = {
    # name: look. Role types show characters out of order (type 1 "role2", 2 "role3", 3 "role1",
    # 4 "role4"); each look follows its type's head picture (resources/ui/createRole/art/cr_roleN.svg).
    "role1": dict(kind="boy", shirt="#8BC34A", low="#A1887F", hair="#4E342E", extra="cap", cap="#FFCA28"),
    "role2": dict(kind="boy", shirt="#4FC3F7", low="#3949AB", hair="#5D4037", extra="spiky"),
    "role3": dict(kind="girl", shirt="#FF7043", low="#FF7043", hair="#3E2723", extra="ponytails", ribbon="#FFCA28"),
    "role4": dict(kind="girl", shirt="#7E57C2", low="#7E57C2", hair="#8D6E63", extra="bob", ribbon="#FFCA28"),
    "teach1": dict(kind="woman", shirt="#26A69A", low="#455A64", hair="#4E342E", extra="bun"),
    "teach2": dict(kind="man", shirt="#5C6BC0", low="#37474F", hair="#212121", extra="tie", tie="#FF7043"),
}


def geometry(kind):
    adult = kind in ("woman", "man")
    if adult:
        return dict(W=160, H=280, head=(80, 62), r=31, neck=96, body_top=98, body_bot=190, half=30,
                    hip=188, foot=268, leg_dx=13, shoulder=(50, 110), arm=46)
    return dict(W=160, H=240, head=(80, 74), r=40, neck=112, body_top=112, body_bot=172, half=27,
                hip=168, foot=228, leg_dx=12, shoulder=(55, 124), arm=40)


def legs_svg(g, look, dy=0):
    out = []
    for side in (-1, 1):
        x = 80 + side * g["leg_dx"]
        out.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="17" stroke-linecap="round"/>' %
                   (x, g["hip"], x, g["foot"] - 8, shade(look["low"] if look["kind"] != "girl" else SKIN, 0.7)))
        out.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="12" stroke-linecap="round"/>' %
                   (x, g["hip"], x, g["foot"] - 8, look["low"] if look["kind"] != "girl" else SKIN))
        out.append('<ellipse cx="%g" cy="%g" rx="13" ry="7" fill="#5D4037" stroke="%s" stroke-width="2.5"/>' %
                   (x + side * 4, g["foot"] - 4, shade("#5D4037", 0.6)))
    return '<g transform="translate(0 %g)">%s</g>' % (dy, "".join(out))


def body_svg(g, look, dy=0):
    t, b, h = g["body_top"], g["body_bot"], g["half"]
    c, line = look["shirt"], shade(look["shirt"], 0.65)
    parts = []
    if look["kind"] == "girl":
        parts.append('<path d="M%g %g Q80 %g %g %g L%g %g Q80 %g %g %g Z" fill="%s" stroke="%s" stroke-width="3"/>' %
                     (80 - h + 4, t, t - 6, 80 + h - 4, t, 80 + h + 14, b + 8, b + 14, 80 - h - 14, b + 8, c, line))
        parts.append('<path d="M%g %g L%g %g" stroke="#FFFFFF" stroke-width="4" opacity="0.5"/>' %
                     (80 - h - 8, b, 80 + h + 8, b))
    elif look["kind"] == "woman":
        parts.append('<path d="M%g %g Q80 %g %g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="3"/>' %
                     (80 - h, t, t - 6, 80 + h, t, 80 + h + 4, b - 30, 80 - h - 4, b - 30, c, line))
        parts.append('<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="3"/>' %
                     (80 - h - 4, b - 32, 80 + h + 4, b - 32, 80 + h + 12, b + 4, 80 - h - 12, b + 4, look["low"],
                      shade(look["low"], 0.6)))
        parts.append('<path d="M74 %g L80 %g L86 %g" fill="none" stroke="#FFFFFF" stroke-width="4"/>' % (t, t + 16, t))
    else:
        low = b - 18
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="12" fill="%s" stroke="%s" stroke-width="3"/>' %
                     (80 - h, t, 2 * h, low - t + 6, c, line))
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' %
                     (80 - h + 2, low, 2 * h - 4, b - low + 2, look["low"], shade(look["low"], 0.6)))
        if look["kind"] == "man":
            parts.append('<path d="M72 %g L80 %g L88 %g" fill="#FFFFFF" stroke="%s" stroke-width="2"/>' % (t, t + 14, t, line))
            parts.append('<path d="M80 %g L75 %g L80 %g L85 %g Z" fill="%s" stroke="%s" stroke-width="2"/>' %
                         (t + 10, t + 40, t + 48, t + 40, look["tie"], shade(look["tie"], 0.6)))
        else:
            parts.append('<circle cx="80" cy="%g" r="7" fill="#FFFFFF" stroke="%s" stroke-width="2"/>' % (t + 24, line))
            parts.append('<path d="M80 %g l-3 4 h6 z" fill="%s"/>' % (t + 21, "#FFCA28"))
    parts.append('<path d="M%g %g Q80 %g %g %g" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.35" '
                 'stroke-linecap="round"/>' % (80 - h + 8, t + 8, t + 2, 80 + h - 8, t + 8))
    return '<g transform="translate(0 %g)">%s</g>' % (dy, "".join(parts))


def arm_svg(g, look, side, hand, bend, dy=0):
    sx = 80 + side * (80 - g["shoulder"][0])
    sy = g["shoulder"][1] + dy
    hx, hy = hand
    mx, my = (sx + hx) / 2, (sy + hy) / 2
    # Elbow: the middle pushed away from the body.
    ex, ey = mx + side * bend, my + abs(bend) * 0.3
    sleeve = look["shirt"]
    return ('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
            '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>'
            '<circle cx="%g" cy="%g" r="8" fill="%s" stroke="%s" stroke-width="2.5"/>' %
            (sx, sy, ex, ey, hx, hy, shade(sleeve, 0.65), sx, sy, ex, ey, hx, hy, sleeve, hx, hy, SKIN, SKIN_LINE))


def hair_back(g, look):
    cx, cy = g["head"]
    r = g["r"]
    h = look["hair"]
    e = look["extra"]
    if e == "ponytails":
        return ''.join('<ellipse cx="%g" cy="%g" rx="11" ry="20" fill="%s" stroke="%s" stroke-width="2.5" '
                       'transform="rotate(%g %g %g)"/>' % (cx + s * (r + 4), cy + 6, h, shade(h, 0.6), -s * 25,
                                                          cx + s * (r + 4), cy + 6) for s in (-1, 1))
    if e == "bob":
        return '<path d="M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            cx - r - 6, cy + r * 0.6, cx, cy - r * 1.6, cx + r + 6, cy + r * 0.6, cx + r - 4, cy + r * 0.7,
            cx, cy + r * 0.2, cx - r + 4, cy + r * 0.7, h, shade(h, 0.6))
    if e == "bun":
        return '<circle cx="%g" cy="%g" r="14" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            cx, cy - r - 6, h, shade(h, 0.6))
    return ""


def hair_front(g, look):
    cx, cy = g["head"]
    r = g["r"]
    h, line = look["hair"], shade(look["hair"], 0.6)
    e = look["extra"]
    if e == "spiky":
        pts = []
        for i in range(7):
            a = math.pi * (1.05 + 0.9 * i / 6)
            rr = r + (9 if i % 2 else 2)
            pts.append("%g %g" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return ('<path d="M%g %g L%s Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                % (cx - r, cy - 2, " L".join(pts), cx, cy - r * 0.5, cx - r, cy - 2, h, line))
    if e == "cap":
        cap = look["cap"]
        return ('<path d="M%g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                '<circle cx="%g" cy="%g" r="4" fill="%s"/>' %
                (cx - r - 1, cy - 8, cx, cy - r * 1.75, cx + r + 1, cy - 8, cap, shade(cap, 0.6),
                 cx - 4, cy - 10, cx + r * 0.9, cy - 12, cx + r + 16, cy - 6, shade(cap, 0.75),
                 cx, cy - r - 3, shade(cap, 0.7)))
    # A fringe over the forehead.
    fringe = ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>' %
              (cx - r - 1, cy + 2, cx - r, cy - r * 1.25, cx, cy - r - 2, cx + r, cy - r * 1.25, cx + r + 1, cy + 2,
               cx + 6, cy - r * 0.55, cx - r - 1, cy + 2, h, line))
    if e in ("ponytails", "bob"):
        fringe += '<path d="M%g %g q6 -8 12 0 q-6 8 -12 0 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (
            cx + r * 0.45, cy - r * 0.8, look.get("ribbon", "#FFCA28"), shade(look.get("ribbon", "#FFCA28"), 0.6))
    return fringe


def face(g, look, mood, frame):
    cx, cy = g["head"]
    r = g["r"]
    ex = r * 0.38
    ey = cy + r * 0.05
    out = []
    if mood == "laugh":
        for s in (-1, 1):
            out.append('<path d="M%g %g q6 -8 12 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                       % (cx + s * ex - 6, ey, INK))
        w = r * 0.42
        out.append('<path d="M%g %g Q%g %g %g %g Z" fill="#C62828" stroke="%s" stroke-width="2.5"/>' %
                   (cx - w, cy + r * 0.35, cx, cy + r * (0.95 + 0.06 * (frame % 2)), cx + w, cy + r * 0.35, INK))
        out.append('<path d="M%g %g Q%g %g %g %g" fill="#FFFFFF" stroke="none"/>' %
                   (cx - w + 4, cy + r * 0.37, cx, cy + r * 0.5, cx + w - 4, cy + r * 0.37))
    elif mood == "cry":
        for s in (-1, 1):
            out.append('<path d="M%g %g q6 5 12 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                       % (cx + s * ex - 6, ey - 2, INK))
            out.append('<path d="M%g %g l%g -5" stroke="%s" stroke-width="3" stroke-linecap="round"/>' %
                       (cx + s * ex - s * 6, ey - 12, s * 10, INK))
            # Tears run down, a little further every frame.
            for k in range(2):
                t = ((frame + k * 2) % 4) / 4.0
                out.append('<path d="M%g %g q-4 7 0 9 q4 -2 0 -9 Z" fill="#4FC3F7" stroke="#0288D1" stroke-width="1.5"/>'
                           % (cx + s * (ex + 2), ey + 6 + t * r * 0.7))
        out.append('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" fill="#8E2424" stroke="%s" stroke-width="2.5"/>' %
                   (cx - r * 0.25, cy + r * 0.62, cx, cy + r * 0.3, cx + r * 0.25, cy + r * 0.62,
                    cx, cy + r * (0.72 + 0.05 * (frame % 2)), cx - r * 0.25, cy + r * 0.62, INK))
    else:
        blink = frame == 2
        for s in (-1, 1):
            if blink:
                out.append('<path d="M%g %g h10" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' %
                           (cx + s * ex - 5, ey, INK))
            else:
                out.append('<ellipse cx="%g" cy="%g" rx="5" ry="6.5" fill="%s"/>'
                           '<circle cx="%g" cy="%g" r="2" fill="#FFFFFF"/>' %
                           (cx + s * ex, ey, INK, cx + s * ex + 1.5, ey - 2.5))
        out.append('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                   % (cx - r * 0.28, cy + r * 0.45, cx, cy + r * 0.7, cx + r * 0.28, cy + r * 0.45, INK))
    for s in (-1, 1):
        out.append('<ellipse cx="%g" cy="%g" rx="7" ry="4.5" fill="#FF8A80" opacity="0.6"/>' %
                   (cx + s * r * 0.62, cy + r * 0.38))
    if look["kind"] in ("woman", "man"):
        for s in (-1, 1):
            out.append('<circle cx="%g" cy="%g" r="9" fill="none" stroke="#37474F" stroke-width="2.5"/>' %
                       (cx + s * ex, ey))
        out.append('<path d="M%g %g h%g" stroke="#37474F" stroke-width="2.5"/>' % (cx - ex + 9, ey, 2 * ex - 18))
    return "".join(out)


def head_svg(g, look, mood, frame, dy=0, tilt=0):
    cx, cy = g["head"]
    r = g["r"]
    ears = "".join('<circle cx="%g" cy="%g" r="8" fill="%s" stroke="%s" stroke-width="2.5"/>' %
                   (cx + s * r, cy + 4, SKIN, SKIN_LINE) for s in (-1, 1))
    neck = '<rect x="%g" y="%g" width="16" height="14" fill="%s" stroke="%s" stroke-width="2"/>' % (
        cx - 8, cy + r - 6, SKIN, SKIN_LINE)
    skull = '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy, r, SKIN, SKIN_LINE)
    shine = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="0.3"/>' % (
        cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16)
    inner = neck + hair_back(g, look) + ears + skull + shine + hair_front(g, look) + face(g, look, mood, frame)
    return '<g transform="translate(0 %g) rotate(%g %g %g)">%s</g>' % (dy, tilt, cx, cy + r, inner)


def poses(g, action, frame):
    """(head dy, head tilt, body dy, left hand, right hand, bend, arms over head) of one frame."""
    sx, sy = g["shoulder"]
    rx = 160 - sx
    L = g["arm"]
    if action == "standin":
        breathe = [0, 1.5, 2.5, 1.5][frame]
        return (breathe, 0, breathe * 0.5, (sx - 8, sy + L + breathe), (rx + 8, sy + L + breathe), 5, False)
    if action == "laugh":
        up = [0, -6, -2, -7][frame]
        sway = [0, 4, -2, 5][frame]
        hy = g["head"][1] - g["r"] * 0.2 + up
        return (up, [0, -4, 2, -3][frame], up * 0.6, (sx - 24 - sway, hy), (rx + 24 + sway, hy), 12, False)
    # cry: fists at the eyes, the head down and shaking.
    shake = [0, 2, -1, 2][frame]
    ey = g["head"][1] + g["r"] * 0.2 + 4
    return (4 + abs(shake), [-4, 3, -3, 4][frame], 2, (80 - g["r"] * 0.42 + shake, ey), (80 + g["r"] * 0.42 + shake, ey),
            -16, True)


ACTIONS = (("standin", 4, 0.25), ("laugh", 4, 0.15), ("cry", 4, 0.2))
PARTS = ("legs", "body", "armL", "armR", "head")


def character(name, look):
    g = geometry(look["kind"])
    W, H = g["W"], g["H"]
    folder = "character/%s" % name
    actions = []
    for action, count, delay in ACTIONS:
        sheet = "%s/%s_%s_rgba8888.plist" % (folder, name, action)
        frames = {p: [] for p in PARTS}
        zorders = {p: [] for p in PARTS}
        for f in range(count):
            hdy, tilt, bdy, hl, hr, bend, over = poses(g, action, f)
            pics = {
                "legs": legs_svg(g, look),
                "body": body_svg(g, look, bdy),
                "armL": arm_svg(g, look, -1, hl, bend, bdy),
                "armR": arm_svg(g, look, 1, hr, bend, bdy),
                "head": head_svg(g, look, action, f, hdy, tilt),
            }
            z = {"legs": 1, "body": 2, "armL": 5 if over else 3, "armR": 5 if over else 3, "head": 4}
            for p in PARTS:
                frame = "%s_%s_%s_%d.png" % (name, action, p, f + 1)
                path = drawing("%s/%s/%s" % (folder, action, frame[:-4]), W, H, pics[p])
                render(path, "%s/parts/%s" % (folder, frame), W, H, sheet=sheet)
                frames[p].append(frame)
                zorders[p].append(str(z[p]))
        # The standing area: a strip under the feet, in the frame's space (origin at the canvas centre, y up).
        walk = {"name": "walk", "r": {"x": -30, "y": -(H // 2) + (H - g["foot"]) - 4, "width": 60, "height": 12}}
        head = {"name": "head", "r": {"x": -g["r"], "y": H // 2 - g["head"][1] - g["r"], "width": 2 * g["r"],
                                      "height": 2 * g["r"]}}
        groups = []
        for p in PARTS:
            group = "body" if p == "body" else p
            groups.append({"componentName": group, "allKindComponents": {
                "normal": {"componentName": "%s_%s" % (name, p), "frameNames": frames[p], "frameZorder": zorders[p]}}})
        actions.append({"actionName": action, "rgbType": "rgba8888", "delay": delay, "index_flg": 0,
                        "components": groups,
                        "rectData": {str(i + 1): [walk, head] for i in range(count)}})
    write("files/%s/%s.json" % (folder, name),
          json.dumps({"name": name, "actions": actions}, ensure_ascii=False, indent=1) + "\n")


# ---------------------------------------------------------------------------------------- buildings

def windows(x0, y0, cols, rows, w, h, gx, gy, frame="#FFFFFF", glass="#B3E5FC"):
    out = []
    for j in range(rows):
        for i in range(cols):
            x, y = x0 + i * (w + gx), y0 + j * (h + gy)
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="4" fill="%s" stroke="%s" stroke-width="2.5"/>'
                       '<path d="M%g %g v%g M%g %g h%g" stroke="%s" stroke-width="2"/>'
                       '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFFFFF" opacity="0.45"/>' %
                       (x, y, w, h, glass, INK, x + w / 2, y, h, x, y + h / 2, w, frame, x + 3, y + 3, w / 2 - 5, 4))
    return "".join(out)


def door(x, y, w, h, colour="#A1887F"):
    return ('<path d="M%g %g v-%g a%g %g 0 0 1 %g 0 v%g Z" fill="%s" stroke="%s" stroke-width="3"/>'
            '<circle cx="%g" cy="%g" r="3" fill="#FFCA28"/>' %
            (x, y, h - w / 2, w / 2, w / 2, w, h - w / 2, colour, shade(colour, 0.55), x + w - 8, y - h / 2 + 4))


def flag(x, y, colour="#FF7043", h=34):
    return ('<path d="M%g %g v-%g" stroke="%s" stroke-width="3"/>'
            '<path d="M%g %g l24 7 l-24 7 Z" fill="%s" stroke="%s" stroke-width="2"/>' %
            (x, y, h, INK, x, y - h, colour, shade(colour, 0.6)))


def school(w, h, floors, colour, roof, wing=0, extra=""):
    """A school house on a canvas of w x h: walls, rows of windows, a door, a roof of a kind."""
    body_w = w * 0.78
    x0 = (w - body_w) / 2
    base = h - 8
    floor_h = min(46, (h * 0.62) / floors)
    top = base - floors * floor_h
    wall = shade(colour, 1.0)
    out = ['<ellipse cx="%g" cy="%g" rx="%g" ry="8" fill="#000000" opacity="0.15"/>' % (w / 2, base + 2, w * 0.46)]
    if wing:
        for s in (-1, 1):
            wx = x0 - wing * 0.6 if s < 0 else x0 + body_w - wing * 0.4
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' %
                       (wx, base - floor_h * max(1, floors - 1), wing, floor_h * max(1, floors - 1), shade(wall, 0.9),
                        shade(wall, 0.55)))
            out.append(windows(wx + 8, base - floor_h * max(1, floors - 1) + 10, 1, max(1, floors - 1), wing - 16,
                               floor_h - 20, 0, 20))
    out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" stroke="%s" stroke-width="3"/>' %
               (x0, top, body_w, base - top, wall, shade(wall, 0.55)))
    out.append('<rect x="%g" y="%g" width="%g" height="8" fill="#FFFFFF" opacity="0.3"/>' % (x0 + 6, top + 4, body_w - 12))
    cols = max(2, int(body_w // 46))
    ww = (body_w - 20 - (cols - 1) * 12) / cols
    out.append(windows(x0 + 10, top + 10, cols, floors - 1, ww, floor_h - 20, 12, 20))
    out.append(windows(x0 + 10, base - floor_h + 10, 1, 1, ww, floor_h - 22, 0, 0))
    out.append(windows(x0 + body_w - 10 - ww, base - floor_h + 10, 1, 1, ww, floor_h - 22, 0, 0))
    dw = min(40, body_w * 0.22)
    out.append(door(w / 2 - dw / 2, base, dw, floor_h - 6))
    rc = shade(colour, 0.7)
    if roof == "gable":
        out.append('<path d="M%g %g L%g %g L%g %g Z" fill="#FF7043" stroke="#BF360C" stroke-width="3" stroke-linejoin="round"/>'
                   % (x0 - 12, top + 2, w / 2, top - h * 0.22, x0 + body_w + 12, top + 2))
        out.append('<circle cx="%g" cy="%g" r="%g" fill="#FFF8E1" stroke="%s" stroke-width="3"/>'
                   '<path d="M%g %g v-9 M%g %g h7" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' %
                   (w / 2, top - h * 0.08, h * 0.055, INK, w / 2, top - h * 0.08, w / 2, top - h * 0.08, INK))
    elif roof == "bell":
        out.append('<path d="M%g %g L%g %g L%g %g Z" fill="#7E57C2" stroke="#4527A0" stroke-width="3" stroke-linejoin="round"/>'
                   % (x0 - 10, top + 2, w / 2, top - h * 0.16, x0 + body_w + 10, top + 2))
        out.append('<rect x="%g" y="%g" width="36" height="%g" fill="%s" stroke="%s" stroke-width="3"/>' %
                   (w / 2 - 18, top - h * 0.3, h * 0.16, wall, shade(wall, 0.55)))
        out.append('<path d="M%g %g q8 -16 16 0 Z" fill="#FFCA28" stroke="#F57F17" stroke-width="2.5"/>' %
                   (w / 2 - 8, top - h * 0.17))
        out.append('<path d="M%g %g L%g %g L%g %g Z" fill="#7E57C2" stroke="#4527A0" stroke-width="3"/>' %
                   (w / 2 - 24, top - h * 0.3, w / 2, top - h * 0.42, w / 2 + 24, top - h * 0.3))
        out.append(flag(w / 2, top - h * 0.42, "#FF7043", 22))
    elif roof == "dome":
        out.append('<rect x="%g" y="%g" width="%g" height="10" fill="%s" stroke="%s" stroke-width="3"/>' %
                   (x0 - 8, top - 8, body_w + 16, rc, shade(rc, 0.6)))
        out.append('<path d="M%g %g A%g %g 0 0 1 %g %g Z" fill="#4FC3F7" stroke="#0277BD" stroke-width="3"/>' %
                   (w / 2 - body_w * 0.28, top - 8, body_w * 0.28, body_w * 0.26, w / 2 + body_w * 0.28, top - 8))
        out.append(flag(w / 2, top - 8 - body_w * 0.26, "#FFCA28", 26))
    elif roof == "columns":
        out.append('<path d="M%g %g L%g %g L%g %g Z" fill="#FFF8E1" stroke="#8D6E63" stroke-width="3" stroke-linejoin="round"/>'
                   % (x0 - 14, top + 2, w / 2, top - h * 0.14, x0 + body_w + 14, top + 2))
        for i in range(5):
            cx = x0 + 10 + i * (body_w - 20) / 4
            out.append('<rect x="%g" y="%g" width="10" height="%g" fill="#FFF8E1" stroke="#8D6E63" stroke-width="2"/>' %
                       (cx - 5, top + 4, base - top - floor_h - 4))
    elif roof == "tower":
        tw = body_w * 0.3
        out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' %
                   (w / 2 - tw / 2, top - h * 0.2, tw, h * 0.2 + 4, wall, shade(wall, 0.55)))
        out.append('<circle cx="%g" cy="%g" r="%g" fill="#FFF8E1" stroke="%s" stroke-width="3"/>' %
                   (w / 2, top - h * 0.1, tw * 0.32, INK))
        out.append('<path d="M%g %g L%g %g L%g %g Z" fill="#26A69A" stroke="#00695C" stroke-width="3"/>' %
                   (w / 2 - tw / 2 - 8, top - h * 0.2, w / 2, top - h * 0.36, w / 2 + tw / 2 + 8, top - h * 0.2))
        out.append(flag(w / 2, top - h * 0.36, "#FF7043", 20))
    elif roof == "observatory":
        out.append('<path d="M%g %g A%g %g 0 0 1 %g %g Z" fill="#B0BEC5" stroke="#455A64" stroke-width="3"/>' %
                   (w / 2 - body_w * 0.32, top, body_w * 0.32, body_w * 0.3, w / 2 + body_w * 0.32, top))
        out.append('<rect x="%g" y="%g" width="12" height="%g" fill="#263238" transform="rotate(35 %g %g)"/>' %
                   (w / 2 - 6, top - body_w * 0.42, body_w * 0.22, w / 2, top - body_w * 0.2))
        out.append('<path d="M%g %g l6 -10 l6 10 l-6 10 Z" fill="#FFCA28"/>' % (w / 2 + body_w * 0.25, top - body_w * 0.4))
    else:  # flat
        out.append('<rect x="%g" y="%g" width="%g" height="12" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' %
                   (x0 - 8, top - 10, body_w + 16, rc, shade(rc, 0.6)))
        out.append(flag(x0 + body_w - 20, top - 10, "#FF7043"))
    out.append(extra)
    return "".join(out)


def tree(x, y, s=1.0, leaf="#8BC34A"):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="#8D6E63" stroke="#5D4037" stroke-width="2.5"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" opacity="0.25"/>' %
            (x - 5 * s, y - 30 * s, 10 * s, 30 * s, x, y - 44 * s, 24 * s, leaf, shade(leaf, 0.6),
             x - 8 * s, y - 52 * s, 8 * s))


def cloud(x, y, s=1.0):
    return ('<g opacity="0.95"><ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/><circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/></g>' %
            (x, y, 60 * s, 18 * s, x - 20 * s, y - 12 * s, 24 * s, x + 16 * s, y - 16 * s, 30 * s))


def landscape(w, h, sky=("#4FC3F7", "#B3E5FC"), hills=("#9CCC65", "#7CB342"), ground="#8BC34A", water=None,
              extra="", seed=1, whole_clouds=False):
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % sky)
    out = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)]
    out.append('<circle cx="%g" cy="70" r="42" fill="#FFCA28" stroke="#FFB300" stroke-width="4"/>' % (w * 0.12))
    for i in range(int(w // 320) + 1):
        x, s = 160 + i * 320 + (seed * 37 % 80), 0.8 + (i % 3) * 0.2
        if whole_clouds and x + 60 * s > w:
            continue  # a map laid beside another would cut it at its edge
        out.append(cloud(x, 80 + (i * 53 + seed * 11) % 70, s))
    far = " ".join("Q%g %g %g %g" % (x + 100, h * 0.36 - ((x // 200 + seed) % 3) * 30, x + 200, h * 0.44)
                   for x in range(0, w, 200))
    out.append('<path d="M0 %g %s L%d %d L0 %d Z" fill="%s"/>' % (h * 0.44, far, w, h, h, hills[0]))
    near = " ".join("Q%g %g %g %g" % (x + 150, h * 0.46 - ((x // 300 + seed) % 2) * 26, x + 300, h * 0.52)
                    for x in range(0, w, 300))
    out.append('<path d="M0 %g %s L%d %d L0 %d Z" fill="%s"/>' % (h * 0.52, near, w, h, h, hills[1]))
    out.append('<rect y="%g" width="%d" height="%g" fill="%s"/>' % (h * 0.58, w, h * 0.42, ground))
    for i in range(0, w, 60):
        out.append('<path d="M%g %g q3 -8 6 0 q3 -8 6 0" fill="none" stroke="%s" stroke-width="2"/>' %
                   (i + (i * 7 % 23), h * 0.62 + (i * 13 % 200), shade(ground, 0.75)))
    if water:
        out.append(water)
    out.append(extra)
    return defs, "".join(out)


def blend_into(w, h, sky, hills, ground, seed, band=220):
    """The right-hand band of a landscape fading into another landscape's sky, hills and ground.
    The hills of every landscape meet its edges at the same heights, so the shapes carry on."""
    x0 = w - band
    ids = "b%d" % seed
    defs = ('<linearGradient id="%s_sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="%s_fade" x1="%g" y1="0" x2="%g" y2="0" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="1" stop-color="#FFFFFF"/></linearGradient>'
            '<mask id="%s_mask" maskUnits="userSpaceOnUse" x="%g" y="0" width="%g" height="%g">'
            '<rect x="%g" width="%g" height="%g" fill="url(#%s_fade)"/></mask>' %
            (ids, sky[0], sky[1], ids, x0, w, ids, x0, band, h, x0, band, h, ids))
    far = " ".join("Q%g %g %g %g" % (x + 100, h * 0.36 - ((x // 200 + seed) % 3) * 30, x + 200, h * 0.44)
                   for x in range(0, w, 200))
    near = " ".join("Q%g %g %g %g" % (x + 150, h * 0.46 - ((x // 300 + seed) % 2) * 26, x + 300, h * 0.52)
                    for x in range(0, w, 300))
    body = ('<rect x="%g" width="%g" height="%g" fill="url(#%s_sky)"/>' % (x0, band, h, ids) +
            '<path d="M0 %g %s L%d %d L0 %d Z" fill="%s"/>' % (h * 0.44, far, w, h, h, hills[0]) +
            '<path d="M0 %g %s L%d %d L0 %d Z" fill="%s"/>' % (h * 0.52, near, w, h, h, hills[1]) +
            '<rect y="%g" width="%d" height="%g" fill="%s"/>' % (h * 0.58, w, h * 0.42, ground))
    return '<defs>%s</defs><g mask="url(#%s_mask)">%s</g>' % (defs, ids, body)


def glow_frames(prefix, w, h, sheet):
    for f in range(1, 5):
        a = [0.55, 0.75, 0.95, 0.75][f - 1]
        grow = [0.9, 0.95, 1.0, 0.95][f - 1]
        defs = ('<radialGradient id="g" cx="0.5" cy="0.55" r="0.5"><stop offset="0.45" stop-color="#FFF59D" stop-opacity="%g"/>'
                '<stop offset="0.8" stop-color="#FFCA28" stop-opacity="%g"/><stop offset="1" stop-color="#FFCA28" '
                'stop-opacity="0"/></radialGradient>' % (a, a * 0.6))
        body = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#g)"/>' % (w / 2, h / 2, w / 2 * grow, h / 2 * grow)
        for k in range(8):
            ang = k * math.pi / 4 + f * 0.2
            body += ('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" opacity="%g"/>' %
                     (w / 2 + math.cos(ang) * w * 0.42, h / 2 + math.sin(ang) * h * 0.42, 4 + (k + f) % 3, a))
        path = drawing("build/%s%d" % (prefix, f), w, h, body, defs)
        render(path, "build/parts/%s%d.png" % (prefix, f), w, h, sheet=sheet)


def bird_poses(colour, name):
    out = []
    for pose, wing in (("up", -16), ("down", 14)):
        body = ('<path d="M10 24 Q22 %g 32 22 Q42 %g 54 24" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
                'stroke-linejoin="round"/><ellipse cx="32" cy="25" rx="9" ry="6" fill="%s" stroke="%s" stroke-width="2"/>'
                '<circle cx="39" cy="23" r="1.8" fill="#FFFFFF"/><path d="M41 25 l6 1 l-6 2 Z" fill="#FFCA28"/>' %
                (24 + wing, 24 + wing, shade(colour, 0.6), colour, shade(colour, 0.6)))
        out.append(drawing("hub/%s_%s" % (name, pose), 64, 44, body))
    return out


def flight(name, frames, start, end, lift, scale, colour, map_w, map_h):
    up, down = bird_poses(colour, name)
    sheet = "%s/%s.plist" % (name, name)
    for i in range(frames):
        t = i / float(frames - 1)
        x = start[0] + (end[0] - start[0]) * t
        y = start[1] + (end[1] - start[1]) * t - math.sin(t * math.pi) * lift + math.sin(t * 18) * 8
        s = scale * (1.0 - 0.35 * t)
        pose = up if (i // 3) % 2 == 0 else down
        render(pose, "%s/parts/%s_%d.png" % (name, name, i + 1), map_w, map_h, "at:%g:%g:%g" % (x, y, s), sheet)


def boat(map_w, map_h, water_y):
    body = ('<path d="M46 12 V78" stroke="#5D4037" stroke-width="4"/>'
            '<path d="M50 14 L92 70 L50 70 Z" fill="#FFF8E1" stroke="#A1887F" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M42 20 L12 68 L42 68 Z" fill="#FF7043" stroke="#BF360C" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M4 78 H100 L86 100 H18 Z" fill="#A1887F" stroke="#5D4037" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M14 86 H92" stroke="#FFCA28" stroke-width="4"/>')
    path = drawing("hub/fanchuan", 104, 104, body)
    for i in range(152):
        t = i / 151.0
        x = 40 + t * (map_w * 0.42)
        y = water_y - 96 + math.sin(t * 24) * 3
        render(path, "fanchuan/parts/fanchuan_%d.png" % (i + 1), map_w, map_h, "at:%g:%g:1" % (x, y),
               "fanchuan/fanchuan.plist")


def map_node(name, data, x, y, z, frames, sheet="", image=False, rects=None, delay=0.2):
    node = {"name": name, "data": data, "x": int(x), "y": int(y), "z": z, "isNotFrame": 1 if image else 0,
            "type": 0, "delay": delay, "frameFileName": sheet, "frameNames": frames, "flg": 0}
    if rects:
        node["rects"] = rects
    return node


def size_rect(w, h, shrink=0.8):
    return [{"name": "size", "x": -int(w * shrink / 2), "y": -int(h * shrink / 2), "width": int(w * shrink),
             "height": int(h * shrink)}]


def sky_node(art, png, map_w, map_h, colour, high=160, into=None, band=220):
    """More sky above a map's picture, for screens that show more than its height (a 4:3 tablet
    shows 720 of the design frame's height); the picture alone stays the map's size. `into`: the
    sky colour of the map laid to its right, which its last band turns into."""
    defs = ""
    fill = colour
    if into:
        start = (map_w - band) / float(map_w)
        defs = ('<linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="%g" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (start, colour, into))
        fill = "url(#s)"
    render(drawing(art, map_w, high, '<rect width="%d" height="%d" fill="%s"/>' % (map_w, high, fill), defs),
           png, map_w, high)
    return map_node("sky", "", map_w / 2, map_h + high / 2, 0, [os.path.basename(png)], image=True)


def hub():
    MW, MH = 1600, 640
    water_top = 540  # svg y of the lake's top edge (design y 100)
    water = ('<path d="M0 %d Q400 %d 800 %d T1600 %d V640 H0 Z" fill="#29B6F6"/>'
             '<path d="M0 %d Q400 %d 800 %d T1600 %d" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.6"/>' %
             (water_top, water_top - 12, water_top, water_top, water_top + 2, water_top - 10, water_top + 2, water_top + 2))
    paths = ('<path d="M0 430 C300 380 500 470 800 420 S1300 380 1600 430" fill="none" stroke="#D7CCC8" '
             'stroke-width="34" stroke-linecap="round"/>')
    trees = "".join(tree(x, 300 + (x * 7 % 40), 1.0 + (x % 3) * 0.15) for x in (60, 330, 610, 1000, 1250, 1560))
    defs, body = landscape(MW, MH, water=water, extra=paths + trees, seed=3)
    render(drawing("hub/mainTower_bg", MW, MH, body, defs), "scene2/mainTower/mainTower_bg.png", MW, MH)

    sheet = "scene2/mainTower/mainTower.plist"
    # name: (design x, y of the frame centre, w, h, drawing, glow prefix)
    # A tutorial step scrolls the map to its end for "b1", "b6" and "b8" and to its beginning for
    # the others: each stands wholly inside the 960 points shown at its end.
    buildings = {
        "b1": (1010, 320, 220, 200, "cottage", "d_haoyouxiaowu_"),
        "b2": (520, 340, 300, 260, "academy", "d_datenxuetang_"),
        "b3": (800, 400, 150, 280, "tower", None),
        "b4": (210, 330, 210, 230, "board", "d_jinbangtiming_"),
        "b5": (85, 460, 150, 170, "bigtree", None),
        "b6": (1310, 290, 230, 200, "shop", "d_youxishangcheng_"),
        "b7": (680, 220, 130, 170, "windmill", None),
        "b8": (1480, 360, 220, 250, "arena", "d_darenleitai_"),
        "b9": (330, 190, 140, 110, "fountain", None),
    }
    nodes = [map_node("bg1", "", MW / 2, MH / 2, 0, ["mainTower_bg.png"], image=True)]
    nodes.append(sky_node("hub/mainTower_sky", "scene2/mainTower/mainTower_sky.png", MW, MH, "#4FC3F7"))
    for name, (x, y, w, h, kind, glow) in buildings.items():
        frame = "mainTower_%s.png" % name
        render(drawing("hub/mainTower_%s" % name, w, h, hub_building(kind, w, h)), "scene2/mainTower/parts/" + frame,
               w, h, sheet=sheet)
        # Lower on the map stands in front.
        nodes.append(map_node(name, "1", x, y, 10 + (640 - y) // 10, [frame], "mainTower.plist", rects=size_rect(w, h)))
        if glow:
            glow_frames(glow, w + 60, h + 50, "build/%s.plist" % glow[:-1])
    write("files/scene2/mainTower/mainTower.json", json.dumps(
        {"rect_size": 0, "nodes": nodes, "invalidRect": [], "touchRect": []}, indent=1) + "\n")
    flight("bird1", 140, (-40, 90), (MW + 10, 150), 40, 1.0, "#FF7043", MW, MH)
    flight("bird2", 125, (200, 170), (MW - 60, 60), 30, 0.8, "#7E57C2", MW, MH)
    flight("bird3", 100, (MW - 100, 60), (300, 120), 25, 0.7, "#FFFFFF", MW, MH)
    boat(MW, MH, water_top + 40)


def hub_building(kind, w, h):
    base = h - 8
    shadow = '<ellipse cx="%g" cy="%g" rx="%g" ry="8" fill="#000000" opacity="0.15"/>' % (w / 2, base + 2, w * 0.45)
    if kind == "cottage":
        return shadow + school(w, h * 0.86, 1, "#FFCC80", "gable") + (
            '<path d="M%g %g c-6 -8 -18 -2 -10 8 l10 9 l10 -9 c8 -10 -4 -16 -10 -8 Z" fill="#FF5252" stroke="#C62828" '
            'stroke-width="2"/>' % (w / 2, h * 0.5))
    if kind == "academy":
        return school(w, h, 3, "#FFF8E1", "bell", wing=50)
    if kind == "tower":
        return (
            shadow + '<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="#B39DDB" stroke="#4527A0" stroke-width="3"/>'
            % (w * 0.25, h * 0.3, w * 0.5, base - h * 0.3) + windows(w * 0.36, h * 0.36, 1, 4, w * 0.28, 22, 0, 18) +
            door(w / 2 - 14, base, 28, 40) +
            '<path d="M%g %g L%g %g L%g %g Z" fill="#7E57C2" stroke="#4527A0" stroke-width="3"/>' %
            (w * 0.16, h * 0.3, w / 2, h * 0.04, w * 0.84, h * 0.3) + flag(w / 2, h * 0.06, "#FFCA28", 1))
    if kind == "board":
        return (shadow + '<rect x="%g" y="%g" width="12" height="%g" fill="#8D6E63" stroke="#5D4037" stroke-width="2.5"/>'
                '<rect x="%g" y="%g" width="12" height="%g" fill="#8D6E63" stroke="#5D4037" stroke-width="2.5"/>' %
                (w * 0.18, h * 0.3, base - h * 0.3, w * 0.78, h * 0.3, base - h * 0.3) +
                '<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="#FFCA28" stroke="#F57F17" stroke-width="4"/>' %
                (w * 0.1, h * 0.18, w * 0.8, h * 0.46) +
                '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="#FFF8E1" stroke="#F57F17" stroke-width="2"/>' %
                (w * 0.16, h * 0.24, w * 0.68, h * 0.34) +
                "".join('<path d="M%g %g h%g" stroke="#A1887F" stroke-width="5" stroke-linecap="round"/>' %
                        (w * 0.24, h * (0.31 + 0.08 * i), w * (0.5 - 0.08 * i)) for i in range(3)) +
                '<path d="M%g %g L%g %g L%g %g Z" fill="#FF7043" stroke="#BF360C" stroke-width="3"/>' %
                (w * 0.04, h * 0.2, w / 2, h * 0.02, w * 0.96, h * 0.2) +
                '<path d="M%g %g l6 12 l13 2 l-10 9 l3 13 l-12 -7 l-12 7 l3 -13 l-10 -9 l13 -2 Z" fill="#FFCA28" '
                'stroke="#F57F17" stroke-width="2"/>' % (w / 2, h * 0.07))
    if kind == "bigtree":
        return shadow + tree(w / 2, base, 2.6, "#66BB6A") + (
            '<path d="M%g %g v40 M%g %g v40" stroke="#5D4037" stroke-width="2"/><rect x="%g" y="%g" width="40" height="7" '
            'rx="3" fill="#FF7043"/>' % (w / 2 + 20, base - 110, w / 2 + 58, base - 110, w / 2 + 18, base - 70))
    if kind == "shop":
        stripes = "".join('<path d="M%g %g h%g l-6 26 h-%g Z" fill="%s"/>' %
                          (w * 0.08 + i * w * 0.105, h * 0.3, w * 0.105, w * 0.105, "#FF7043" if i % 2 == 0 else "#FFFFFF")
                          for i in range(8))
        return (school(w, h, 2, "#FFE0B2", "flat") + stripes +
                '<circle cx="%g" cy="%g" r="16" fill="#FFCA28" stroke="#F57F17" stroke-width="3"/>'
                '<path d="M%g %g v16" stroke="#F57F17" stroke-width="4"/>' % (w / 2, h * 0.18, w / 2, h * 0.18 - 8))
    if kind == "windmill":
        blades = "".join('<path d="M%g %g l%g %g l%g %g Z" fill="#FFF8E1" stroke="#A1887F" stroke-width="2.5" '
                         'transform="rotate(%d %g %g)"/>' % (w / 2, h * 0.3, -8, -h * 0.28, 16, 0, a, w / 2, h * 0.3)
                         for a in (15, 105, 195, 285))
        return (shadow + '<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="#FFCC80" stroke="#A1887F" stroke-width="3"/>' %
                (w * 0.3, base, w * 0.4, h * 0.32, w * 0.6, h * 0.32, w * 0.7, base) + door(w / 2 - 10, base, 20, 30) +
                blades + '<circle cx="%g" cy="%g" r="7" fill="#8D6E63"/>' % (w / 2, h * 0.3))
    if kind == "arena":
        return (shadow + '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="#7E57C2" stroke="#4527A0" stroke-width="3"/>'
                % (w * 0.06, h * 0.62, w * 0.88, base - h * 0.62) +
                "".join('<path d="M%g %g v-%g" stroke="%s" stroke-width="6"/>' % (w * x, h * 0.62, h * 0.3, "#FFCA28")
                        for x in (0.14, 0.86)) +
                '<path d="M%g %g H%g" stroke="#FFCA28" stroke-width="5"/>' % (w * 0.14, h * 0.34, w * 0.86) +
                flag(w * 0.14, h * 0.34, "#FF7043", 30) + flag(w * 0.86, h * 0.34, "#4FC3F7", 30) +
                '<path d="M%g %g h40 v10 a20 20 0 0 1 -40 0 Z" fill="#FFCA28" stroke="#F57F17" stroke-width="3"/>'
                '<rect x="%g" y="%g" width="10" height="16" fill="#FFCA28" stroke="#F57F17" stroke-width="2"/>'
                '<rect x="%g" y="%g" width="30" height="8" rx="2" fill="#A1887F"/>' %
                (w / 2 - 20, h * 0.38, w / 2 - 5, h * 0.38 + 30, w / 2 - 15, h * 0.38 + 44) +
                '<path d="M%g %g h%g" stroke="#FFFFFF" stroke-width="4" opacity="0.5"/>' % (w * 0.1, h * 0.66, w * 0.8))
    if kind == "fountain":
        return (shadow + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#B0BEC5" stroke="#455A64" stroke-width="3"/>'
                '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#4FC3F7"/>' %
                (w / 2, base - 14, w * 0.45, 20, w / 2, base - 18, w * 0.36, 11) +
                '<rect x="%g" y="%g" width="12" height="%g" fill="#B0BEC5" stroke="#455A64" stroke-width="2.5"/>' %
                (w / 2 - 6, h * 0.3, base - 18 - h * 0.3) +
                '<path d="M%g %g q-30 -10 -40 30 M%g %g q30 -10 40 30 M%g %g v-20" fill="none" stroke="#81D4FA" '
                'stroke-width="5" stroke-linecap="round"/>' % (w / 2, h * 0.3, w / 2, h * 0.3, w / 2, h * 0.3))
    return shadow


def schools():
    MW, MH = 1400, 640
    defs, body = landscape(MW, MH, hills=("#AED581", "#9CCC65"), extra=''.join(
        tree(x, 360 + (x * 11 % 50), 1.1) for x in (90, 420, 700, 980, 1300)) +
        '<path d="M0 470 C350 420 700 520 1050 450 S1300 440 1400 470" fill="none" stroke="#D7CCC8" '
        'stroke-width="30" stroke-linecap="round"/>', seed=5)
    render(drawing("school/bigtollgate_bg", MW, MH, body, defs), "scene2/bigtollgate/bigtollgate_bg.png", MW, MH)
    sheet = "scene2/bigtollgate/bigtollgate.plist"
    looks = [  # w, h, floors, colour, roof, wing
        (170, 150, 1, "#FFE082", "gable", 0), (200, 190, 2, "#FFCC80", "bell", 0), (220, 210, 3, "#A5D6A7", "flat", 0),
        (240, 220, 3, "#90CAF9", "tower", 30), (260, 230, 2, "#FFF8E1", "columns", 30), (240, 230, 3, "#CE93D8", "dome", 0),
        (200, 260, 4, "#B0BEC5", "tower", 0), (220, 250, 3, "#80CBC4", "observatory", 30)]
    xs = [110, 290, 470, 650, 830, 1010, 1170, 1280]  # each building wholly on the map
    ys = [230, 330, 250, 360, 240, 370, 250, 380]
    nodes = [map_node("bg1", "", MW / 2, MH / 2, 0, ["bigtollgate_bg.png"], image=True)]
    for i, (w, h, floors, colour, roof, wing) in enumerate(looks):
        frame = "bigtollgate_b%d.png" % (i + 1)
        render(drawing("school/bigtollgate_b%d" % (i + 1), w, h, school(w, h, floors, colour, roof, wing)),
               "scene2/bigtollgate/parts/" + frame, w, h, sheet=sheet)
        nodes.append(map_node("b%d" % (i + 1), "1", xs[i], ys[i], 10 + (640 - ys[i]) // 10, [frame], "bigtollgate.plist",
                              rects=size_rect(w, h)))
    write("files/scene2/bigtollgate/bigtollgate.json", json.dumps(
        {"rect_size": 0, "nodes": nodes, "invalidRect": [], "touchRect": []}, indent=1) + "\n")


def marker(face, line, symbol, w=96, h=96, ring=None):
    out = ['<ellipse cx="%g" cy="%g" rx="%g" ry="10" fill="#000000" opacity="0.18"/>' % (w / 2, h - 10, w * 0.4)]
    out.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (w / 2, h / 2 + 4, w * 0.4, line))
    out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="3"/>' % (w / 2, h / 2, w * 0.4, face, line))
    if ring:
        out.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="10 6"/>' %
                   (w / 2, h / 2, w * 0.33, ring))
    out.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="0.35"/>' % (w / 2, h * 0.3, w * 0.24, h * 0.08))
    out.append(symbol)
    return "".join(out)


STAR = 'M%g %g l%g %g l%g %g l%g %g l%g %g l%g %g l%g %g l%g %g l%g %g l%g %g Z'


def star_path(cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join("%g %g" % p for p in pts) + " Z"


def tollgates():
    # The looks every chain map shares: open, exam, locked (this map's own), the star and the exam sparkle.
    flag_symbol = ('<path d="M42 28 V68" stroke="#263238" stroke-width="4" stroke-linecap="round"/>'
                   '<path d="M44 29 L66 37 L44 46 Z" fill="#FF7043" stroke="#BF360C" stroke-width="2.5"/>')
    render(drawing("tollgate/tollgate_huangseanniu", 96, 96, marker("#FFCA28", "#F57F17", flag_symbol)),
           "tollgate/parts/tollgate_huangseanniu.png", 96, 96, sheet="tollgate_comm.plist")
    book = ('<path d="M28 36 Q38 30 48 36 Q58 30 68 36 V64 Q58 58 48 64 Q38 58 28 64 Z" fill="#FFF8E1" stroke="#4527A0" '
            'stroke-width="3" stroke-linejoin="round"/><path d="M48 36 V64" stroke="#4527A0" stroke-width="2.5"/>')
    render(drawing("tollgate/tollgate_kaoshicaise", 96, 96, marker("#7E57C2", "#4527A0", book, ring="#FFCA28")),
           "tollgate/parts/tollgate_kaoshicaise.png", 96, 96, sheet="tollgate_comm.plist")
    lock = ('<rect x="32" y="44" width="32" height="26" rx="5" fill="#78909C" stroke="#37474F" stroke-width="3"/>'
            '<path d="M38 44 V36 a10 10 0 0 1 20 0 V44" fill="none" stroke="#37474F" stroke-width="4"/>'
            '<circle cx="48" cy="55" r="4" fill="#37474F"/>')
    render(drawing("tollgate/tollgate_suo", 96, 96, marker("#CFD8DC", "#78909C", lock)),
           "tollgate/parts/tollgate_suo.png", 96, 96, sheet="tollgate/tollgate_map.plist")
    render(drawing("tollgate/tollgate_kaoshisuo", 96, 96, marker("#B0BEC5", "#607D8B", lock, ring="#90A4AE")),
           "tollgate/parts/tollgate_kaoshisuo.png", 96, 96, sheet="tollgate/tollgate_map.plist")
    # A tollgate's stars are placed on its centre, over its flag: the picture carries its star at
    # its top, so the row stands above the tollgate like a crown.
    render(drawing("tollgate/tollgateStar_8", 40, 120, '<path d="%s" fill="#FFCA28" stroke="#F57F17" stroke-width="3" '
                   'stroke-linejoin="round"/>' % star_path(20, 20, 18)),
           "tollgate/parts/tollgateStar_8.png", 40, 120, sheet="tollgate/tollgateStar.plist")
    for f in range(1, 9):
        rays = "".join('<path d="M60 60 L%g %g" stroke="#FFF59D" stroke-width="%g" stroke-linecap="round" opacity="%g"/>' %
                       (60 + 54 * math.cos(a), 60 + 54 * math.sin(a), 5 if k % 2 == 0 else 3, 0.9 if k % 2 == 0 else 0.6)
                       for k, a in enumerate([(i + f / 8.0) * math.pi / 6 for i in range(12)]))
        sparkles = "".join('<path d="%s" fill="#FFFFFF"/>' % star_path(60 + 46 * math.cos(a), 60 + 46 * math.sin(a), 6)
                           for a in [f * math.pi / 4 + j * 2 * math.pi / 3 for j in range(3)])
        body = ('<circle cx="60" cy="60" r="46" fill="none" stroke="#FFCA28" stroke-width="4" opacity="0.7"/>' +
                '<g opacity="0.85">%s</g>' % rays + sparkles)
        render(drawing("tollgate/tollgateEffect_%d" % f, 120, 120, body), "tollgateEffect/parts/tollgateEffect_%d.png" % f,
               120, 120, sheet="tollgateEffect/tollgateEffect.plist")

    themes = [  # sky, hills, ground, decoration colour
        (("#4FC3F7", "#E1F5FE"), ("#AED581", "#9CCC65"), "#8BC34A", "#FFCA28"),
        (("#80DEEA", "#E0F7FA"), ("#66BB6A", "#43A047"), "#81C784", "#2E7D32"),
        (("#90CAF9", "#E3F2FD"), ("#A5D6A7", "#66BB6A"), "#9CCC65", "#FF7043"),
        (("#F48FB1", "#FFF3E0"), ("#FFCC80", "#FFB74D"), "#C5E1A5", "#7E57C2"),
        (("#3949AB", "#9FA8DA"), ("#5C6BC0", "#3F51B5"), "#7986CB", "#FFF59D"),
        (("#B3E5FC", "#FFFFFF"), ("#E1F5FE", "#B3E5FC"), "#E3F2FD", "#FFCA28"),
        (("#FF8A65", "#FFE0B2"), ("#8D6E63", "#6D4C41"), "#A1887F", "#FF5722"),
        (("#7E57C2", "#D1C4E9"), ("#9575CD", "#7E57C2"), "#B39DDB", "#FFCA28"),
    ]
    MW, MH = 1200, 640

    def first_height(big):  # design y (up) of a map's first tollgate, where its road comes in
        return 300 + 110 * math.sin(big)

    for big in range(1, 9):
        sky, hills, ground, deco = themes[big - 1]
        pts = []
        for s in range(1, 11):
            x = 80 + (s - 1) * 115
            y = 300 + 110 * math.sin((s - 1) * 0.9 + big)  # design y (up)
            pts.append((x, y))
        # The maps lie side by side: the road leaves at the height where the next map's comes in.
        exit_y = first_height(big + 1) if big < 8 else pts[-1][1]
        road = ("M%g %g " % (0, MH - first_height(big)) + " ".join("L%g %g" % (x, MH - y) for x, y in pts) +
                " L%g %g" % (MW, MH - exit_y))
        extra = ('<path d="%s" fill="none" stroke="#FFF8E1" stroke-width="30" stroke-linecap="round" stroke-linejoin="round" '
                 'opacity="0.9"/><path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="14 12" '
                 'stroke-linecap="round"/>' % (road, road, shade(deco, 0.8)))
        if big in (2, 3):
            extra += "".join(tree(60 + i * 230 + 60, 620 - (i % 2) * 40, 1.2, "#43A047" if big == 2 else "#FF7043")
                             for i in range(5))
        else:
            extra += "".join('<path d="%s" fill="%s" opacity="0.8"/>' % (star_path(80 + i * 260, 560 + (i % 2) * 40, 14), deco)
                             for i in range(5))
        if big < 8:
            # The last stretch turns into the next map's colours, so that no seam shows between them.
            extra = blend_into(MW, MH, themes[big][0], themes[big][1], themes[big][2], big) + extra
        defs, body = landscape(MW, MH, sky=sky, hills=hills, ground=ground, extra=extra, seed=big, whole_clouds=True)
        name = "tollgate%02d" % big
        render(drawing("tollgate/%s_bg" % name, MW, MH, body, defs), "tollgate/%s_bg.png" % name, MW, MH)
        nodes = [map_node("bg1", "", MW / 2, MH / 2, 0, ["%s_bg.png" % name], image=True),
                 sky_node("tollgate/%s_sky" % name, "tollgate/%s_sky.png" % name, MW, MH, sky[0],
                          into=themes[big][0][0] if big < 8 else None)]
        for s, (x, y) in enumerate(pts, start=1):
            k = (big - 1) * 10 + s
            nodes.append(map_node("t%d" % k, str(k), x, y, 5, ["tollgate_kaoshisuo.png" if s == 10 else "tollgate_suo.png"],
                                  "tollgate/tollgate_map.plist"))
        write("files/tollgate/%s.json" % name, json.dumps(
            {"rect_size": 0, "nodes": nodes, "invalidRect": [], "touchRect": []}, indent=1) + "\n")


def ice():
    # The ice over a frozen rival: whole, cracked, breaking, and flying apart.
    for f in range(1, 5):
        out = []
        if f < 4:
            out.append('<path d="M30 40 L70 12 L140 18 L172 60 L160 150 L110 178 L40 160 L14 100 Z" fill="#B3E5FC" '
                       'fill-opacity="0.75" stroke="#4FC3F7" stroke-width="4" stroke-linejoin="round"/>')
            out.append('<path d="M44 50 L80 28 M52 70 L66 60" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
        if f >= 2 and f < 4:
            out.append('<path d="M96 20 L90 70 L120 96 L100 140 L112 176 M90 70 L50 86 M120 96 L164 100" fill="none" '
                       'stroke="#0277BD" stroke-width="%d" stroke-linejoin="round"/>' % (3 if f == 2 else 5))
        if f == 3:
            out.append('<path d="M100 140 L60 150 M120 96 L150 60 M50 86 L24 70" stroke="#0277BD" stroke-width="4"/>')
        if f == 4:
            for k in range(9):
                a = k * 2 * math.pi / 9
                cx, cy = 96 + 70 * math.cos(a), 96 + 70 * math.sin(a)
                out.append('<path d="M%g %g l14 -6 l6 14 l-16 4 Z" fill="#B3E5FC" stroke="#4FC3F7" stroke-width="2.5" '
                           'transform="rotate(%d %g %g)"/>' % (cx, cy, k * 40, cx, cy))
            out.append('<path d="%s" fill="#FFFFFF" opacity="0.9"/>' % star_path(96, 96, 18))
        render(drawing("effect/bingdong_effect_%d" % f, 192, 192, "".join(out)), "bingbao/parts/bingdong_effect_%d.png" % f,
               192, 192, sheet="bingbao/bingbao.plist")


def main():
    for name, look in CHARACTERS.items():
        character(name, look)
    hub()
    schools()
    tollgates()
    ice()
    svgdoc.write_lists(OUT, "scene", "the maps, figures and the ice effect", "tools/mapart", svg_rows, sheet_rows)


if __name__ == "__main__":
    main()
