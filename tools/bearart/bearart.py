#!/usr/bin/env python3
"""Writes the drawings and lists of the free-mode result's bear and sparkle.

    bearart.py OUT_DIR        (normally resources/quiz)

Everything it writes is committed; run it again after changing a drawing here. Out:
  art/bear/*.svg          the drawings (rendered at build time by tools/svgrender)
  bear.svg.tsv            which drawing becomes which frame, at what size and place
  bear.sheets.tsv         which frames go into which sheet

"bear_1" to "bear_30" (0.04 s each) show the bear jumping up from behind the result board with a
rolled-up banner and unrolling it between its paws; the last frame stays. Each frame is a 480x380
picture centred on the ribbon's place (480,430 of the 960x640 design, y up), so the board (its top
edge at 260 from the top) hides the bear's lower half. "bearstar_1" to "bearstar_18" (0.06 s each)
are a star that pops and throws out sparkles, 200x200 about the "star" component; the screen fades
the last one out.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "svgrender"))
import svgdoc  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/quiz"
svg_rows = []
sheet_rows = []

INK = "#263238"
FUR, FUR_LINE = "#C08B5C", "#5D4037"
MUZZLE, MUZZLE_LINE = "#EFEBE9", "#8D6E63"
CORAL, CORAL_DARK, CORAL_LINE = "#FF7043", "#E64A19", "#BF360C"
SUN, SUN_LINE = "#FFCA28", "#E65100"

# The bear's picture, in the design's pixels from the top left: it covers x 240..720, y 20..400.
BEAR_W, BEAR_H = 480, 380
BEAR_LEFT, BEAR_TOP = 240, 20
# The bear rises from behind the board's top edge; this is its middle, in picture pixels.
PIVOT = (240.0, 260.0 - BEAR_TOP)

SPARKLE = 200


def write(path, text):
    svgdoc.write(OUT, path, text)


def drawing(name, w, h, body, defs=""):
    path = "art/bear/%s.svg" % name
    write(path, svgdoc.svg(w, h, body, defs))
    return path


def frame(svg_path, png, w, h, variant, sheet):
    svg_rows.append((svg_path, png, w, h, variant))
    sheet_rows.append((sheet, png))


def star_path(cx, cy, outer, inner, turn=0.0):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k + turn)
        points.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(points) + " Z"


def twinkle_path(cx, cy, r):
    """A four-pointed sparkle with pinched sides."""
    p = 0.18 * r
    return ("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" %
            (cx, cy - r, cx + p, cy - p, cx + r, cy, cx + p, cy + p, cx, cy + r, cx - p, cy + p, cx - r, cy,
             cx - p, cy - p, cx, cy - r))


# ------------------------------------------------------------------------------------------ the bear

def bear_back():
    """Body, ears and head: what the banner is held in front of."""
    out = []
    # Body: its lower half lies behind the board.
    out.append('<path d="M392 400 L392 236 C392 190 430 166 480 166 C530 166 568 190 568 236 L568 400 Z" '
               'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (FUR, FUR_LINE))
    out.append('<path d="M408 200 C425 182 450 176 470 175" fill="none" stroke="#FFFFFF" stroke-width="6" '
               'opacity="0.25" stroke-linecap="round"/>')
    for side in (-1, 1):
        x = 480 + side * 54
        out.append('<circle cx="%g" cy="72" r="24" fill="%s" stroke="%s" stroke-width="3"/>' % (x, FUR, FUR_LINE))
        out.append('<circle cx="%g" cy="74" r="13" fill="#FFAB91" stroke="%s" stroke-width="2" '
                   'stroke-opacity="0.5"/>' % (x + side * 1, FUR_LINE))
    out.append('<ellipse cx="480" cy="114" rx="64" ry="54" fill="%s" stroke="%s" stroke-width="3"/>' % (FUR, FUR_LINE))
    out.append('<ellipse cx="468" cy="80" rx="34" ry="13" fill="#FFFFFF" opacity="0.28"/>')
    # Face.
    for side in (-1, 1):
        out.append('<ellipse cx="%g" cy="130" rx="11" ry="7" fill="%s" opacity="0.35"/>' % (480 + side * 42, CORAL))
        ex = 480 + side * 27
        out.append('<ellipse cx="%g" cy="108" rx="7" ry="9" fill="%s"/>' % (ex, INK))
        out.append('<circle cx="%g" cy="104.5" r="2.6" fill="#FFFFFF"/>' % (ex + 2.2))
    out.append('<ellipse cx="480" cy="134" rx="29" ry="19" fill="%s" stroke="%s" stroke-width="2.5"/>' %
               (MUZZLE, MUZZLE_LINE))
    out.append('<path d="M469 124 Q480 118 491 124 Q488 133 480 134 Q472 133 469 124 Z" fill="%s"/>' % INK)
    out.append('<ellipse cx="476" cy="123.5" rx="3.5" ry="1.8" fill="#FFFFFF" opacity="0.7"/>')
    out.append('<path d="M480 134 L480 139 M470 140 Q475 147 480 140 Q485 147 490 140" fill="none" '
               'stroke="%s" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>' % INK)
    return "".join(out)


def bear_banner(t):
    """Arms, banner and paws with the banner open by t (0 rolled up, 1 open; a little over 1 is a stretch)."""
    out = []
    reach = 170.0 * t
    roll_w = 30.0 - 8.0 * min(1.0, t)
    xl, xr = 480 - 15 - reach, 480 + 15 + reach
    paw_y = 200.0
    # Arms, in front of the body and behind the banner.
    for side, x in ((-1, xl), (1, xr)):
        sx, sy = 480 + side * 66, 210.0
        for width, colour in ((26, FUR_LINE), (20, FUR)):
            out.append('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%d" '
                       'stroke-linecap="round"/>' % (sx, sy, (sx + x) / 2, sy + 8, x, paw_y, colour, width))
    # The open part of the banner: it sags a little, more the wider it is.
    sag = 12.0 * min(1.0, t)
    top, bottom = 172.0, 230.0
    span = xr - xl

    def edge(y, dip):
        return "%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (
            xl, y, xl + span * 0.3, y + dip * 1.33, xl + span * 0.7, y + dip * 1.33, xr, y)

    def back_edge(y, dip):
        return "%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (
            xr, y, xl + span * 0.7, y + dip * 1.33, xl + span * 0.3, y + dip * 1.33, xl, y)

    band = "M%s L%s Z" % (edge(top, sag), back_edge(bottom, sag))
    if span > 1:
        out.append('<defs><clipPath id="band"><path d="%s"/></clipPath></defs>' % band)
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' %
                   (band, CORAL, CORAL_LINE))
        # What is printed on the banner stays where it is; unrolling shows it from the middle out.
        deco = []
        deco.append('<path d="M%s" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.45" '
                    'stroke-linecap="round"/>' % edge(top + 9, sag))
        deco.append('<path d="M%s" fill="none" stroke="#FFE0B2" stroke-width="2" stroke-dasharray="7 6" '
                    'opacity="0.85"/>' % edge(bottom - 7, sag))
        for x, r in ((480, 15), (418, 9), (542, 9), (366, 6), (594, 6)):
            # The band's middle line at x, so the stars follow its sag.
            u = (x - xl) / span
            y = (top + bottom) / 2 + sag * 4 * u * (1 - u) + 2
            deco.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' %
                        (star_path(x, y, r, r * 0.48), SUN, SUN_LINE))
        out.append('<g clip-path="url(#band)">%s</g>' % "".join(deco))
    # The rolls, thinner as the banner comes off them, with their rods' knobs.
    for x in (xl, xr):
        out.append('<rect x="%.1f" y="160" width="%.1f" height="80" rx="7" fill="%s" stroke="%s" '
                   'stroke-width="3"/>' % (x - roll_w / 2, roll_w, CORAL_DARK, CORAL_LINE))
        out.append('<path d="M%.1f 168 L%.1f 232" stroke="#FFFFFF" stroke-width="4" opacity="0.35" '
                   'stroke-linecap="round"/>' % (x - roll_w / 4, x - roll_w / 4))
        for y in (155.0, 245.0):
            out.append('<circle cx="%.1f" cy="%.1f" r="6" fill="%s" stroke="%s" stroke-width="2.5"/>' %
                       (x, y, SUN, SUN_LINE))
    # Paws round the rolls.
    for x in (xl, xr):
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="19" ry="16" fill="%s" stroke="%s" stroke-width="3"/>' %
                   (x, paw_y, FUR, FUR_LINE))
        out.append('<path d="M%.1f %.1f l0 6 M%.1f %.1f l0 6" stroke="%s" stroke-width="2.5" '
                   'stroke-linecap="round" opacity="0.7"/>' % (x - 6, paw_y - 14, x + 6, paw_y - 14, FUR_LINE))
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="9" ry="4" fill="#FFFFFF" opacity="0.3"/>' %
                   (x - 3, paw_y - 8))
    return "".join(out)


def bear_drawing(name, t):
    body = '<g transform="translate(%d %d)">%s%s</g>\n' % (-BEAR_LEFT, -BEAR_TOP, bear_back(), bear_banner(t))
    return drawing(name, BEAR_W, BEAR_H, body)


def at(dy, scale):
    """The "at:" variant that scales the picture about the bear's pivot and moves it dy down."""
    px, py = PIVOT
    return "at:%.1f:%.1f:%.3f" % (px - px * scale, py - py * scale + dy, scale)


def bear_frames():
    rolled = bear_drawing("bear_rolled", 0.0)
    opened = bear_drawing("bear_open", 1.0)
    frames = []
    # Up from behind the board (ear tips first), over the top and back.
    for dy, scale in ((150, 0.75), (110, 0.82), (60, 0.90), (15, 0.98), (-10, 1.05), (-12, 1.03), (-4, 1.00),
                      (2, 0.99), (0, 1.00)):
        frames.append((rolled, at(dy, scale)))
    # Unrolling: fast, a little too far, back.
    for k, t in enumerate((0.06, 0.16, 0.28, 0.41, 0.54, 0.66, 0.77, 0.86, 0.93, 0.98, 1.02, 1.04, 1.03, 1.01)):
        frames.append((bear_drawing("bear_unroll_%d" % (k + 1), t), "normal"))
    # A small hop of joy, then still.
    for dy in (-3, -5, -3, -1):
        frames.append((opened, at(dy, 1.0)))
    while len(frames) < 30:
        frames.append((opened, "normal"))
    for n, (path, variant) in enumerate(frames, start=1):
        sheet = "balance/bear1.plist" if n <= 15 else "balance/bear2.plist"
        frame(path, "balance/bear/bear_%d.png" % n, BEAR_W, BEAR_H, variant, sheet)


# --------------------------------------------------------------------------------------- the sparkle

CONFETTI = (("#4FC3F7", "#0288D1"), ("#8BC34A", "#558B2F"), ("#FF7043", "#BF360C"), ("#7E57C2", "#4527A0"))


def sparkle_drawing(n, glint, star, turn, glow, ring, ring_alpha, burst, burst_size, twinkles):
    """One picture of the sparkle: the glint before the star (its size), the star's scale and turn, the
    glow's radius, the pop ring (radius, strength), the burst of eight sparkles (radius, size) and the
    three small twinkles left round the star (sizes); 0 leaves a piece out."""
    c = SPARKLE / 2.0
    out = []
    defs = ""
    if glow > 0:
        defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#FFFDE7" stop-opacity="0.9"/>'
                '<stop offset="0.55" stop-color="#FFF59D" stop-opacity="0.55"/>'
                '<stop offset="1" stop-color="#FFF59D" stop-opacity="0"/></radialGradient>')
        out.append('<circle cx="%g" cy="%g" r="%.1f" fill="url(#glow)"/>' % (c, c, glow))
    if ring > 0 and ring_alpha > 0:
        out.append('<circle cx="%g" cy="%g" r="%.1f" fill="none" stroke="#FFFFFF" stroke-width="%.1f" '
                   'opacity="%.2f"/>' % (c, c, ring, 2 + 6 * ring_alpha, ring_alpha))
    if burst > 0 and burst_size > 0:
        for k in range(8):
            a = math.radians(22.5 + 45 * k)
            x, y = c + burst * math.cos(a), c + burst * math.sin(a)
            if k % 2 == 0:
                out.append('<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' %
                           (twinkle_path(x, y, 11 * burst_size), SUN))
            else:
                fill, line = CONFETTI[(k // 2) % len(CONFETTI)]
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2"/>' %
                           (x, y, 5.5 * burst_size, fill, line))
    if glint > 0:
        out.append('<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' %
                   (twinkle_path(c, c, glint), SUN))
    if star > 0:
        outer = 34 * star
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>' %
                   (star_path(c, c + 2 * star, outer, outer * 0.5, turn), SUN, SUN_LINE, 2 + 1.5 * min(star, 1.0)))
        # The soft highlight on the upper left arm.
        a = math.radians(-90 + turn)
        hx, hy = c + outer * 0.62 * math.cos(a - 0.5), c + 2 * star + outer * 0.62 * math.sin(a - 0.5)
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" opacity="0.6" '
                   'transform="rotate(%.1f %.1f %.1f)"/>' % (hx, hy, outer * 0.2, outer * 0.1, turn - 40, hx, hy))
    for (dx, dy), size in zip(((-46, -40), (50, -30), (40, 44)), twinkles):
        if size > 0:
            out.append('<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' %
                       (twinkle_path(c + dx, c + dy, 12 * size), SUN))
    return drawing("bearstar_%d" % n, SPARKLE, SPARKLE, "".join(out) + "\n", defs)


def sparkle_frames():
    # glint, star, turn, glow, ring, ring strength, burst radius, burst size, twinkles
    rows = [
        (7, 0.00, 0, 0, 0, 0, 0, 0, (0, 0, 0)),  # waits 1.2 s like this: a small glint
        (16, 0.00, 0, 40, 0, 0, 0, 0, (0, 0, 0)),
        (0, 0.35, -20, 50, 22, 0.9, 0, 0, (0, 0, 0)),
        (0, 0.75, -12, 62, 36, 0.8, 24, 0.7, (0, 0, 0)),
        (0, 1.15, -4, 72, 50, 0.65, 36, 1.0, (0, 0, 0)),
        (0, 1.25, 4, 76, 61, 0.45, 48, 1.0, (0, 0, 0)),
        (0, 1.10, 8, 74, 70, 0.28, 58, 0.95, (0, 0, 0)),
        (0, 0.95, 6, 70, 78, 0.12, 65, 0.85, (0.3, 0, 0)),
        (0, 1.00, 3, 66, 0, 0, 70, 0.75, (0.6, 0.3, 0)),
        (0, 1.03, 0, 64, 0, 0, 74, 0.62, (0.9, 0.6, 0.3)),
        (0, 1.01, -2, 62, 0, 0, 77, 0.48, (1.0, 0.9, 0.6)),
        (0, 1.00, -2, 62, 0, 0, 79, 0.32, (0.8, 1.0, 0.9)),
        (0, 1.00, -1, 62, 0, 0, 80, 0.18, (0.6, 0.8, 1.0)),
        (0, 1.00, 0, 62, 0, 0, 0, 0, (0.5, 0.6, 0.8)),
        (0, 1.00, 0, 62, 0, 0, 0, 0, (0.7, 0.5, 0.6)),
        (0, 1.00, 0, 62, 0, 0, 0, 0, (0.9, 0.7, 0.5)),
        (0, 1.00, 0, 62, 0, 0, 0, 0, (0.8, 0.9, 0.6)),
        (0, 1.00, 0, 62, 0, 0, 0, 0, (0.7, 0.8, 0.8)),
    ]
    for n, row in enumerate(rows, start=1):
        path = sparkle_drawing(n, *row)
        frame(path, "balance/bearstar/bearstar_%d.png" % n, SPARKLE, SPARKLE, "normal", "balance/bearstar.plist")


def main():
    bear_frames()
    sparkle_frames()
    svgdoc.write_lists(OUT, "bear", "the free-mode result's bear and sparkle", "tools/bearart", svg_rows, sheet_rows)


if __name__ == "__main__":
    main()
