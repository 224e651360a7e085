#!/usr/bin/env python3
"""Writes the duel screen's drawings (art/*.svg) and their lists (netplayUI.svg.tsv,
netplayUI.sheets.tsv). The output is committed; run it again after changing a drawing here."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "art")
SKY, GRASS, SUN, CORAL, VIOLET, WOOD, INK, CREAM = (
    "#4FC3F7", "#8BC34A", "#FFCA28", "#FF7043", "#7E57C2", "#A1887F", "#263238", "#FFF8E1")

svg_rows = []    # (svg, png, w, h, variant)
sheet_rows = []  # (sheet, png)


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
            f'{body}\n</svg>\n')


def put(name, w, h, body, sheet, folder, variants=("normal",)):
    path = os.path.join(ART, name + ".svg")
    with open(path, "w") as f:
        f.write(svg(w, h, body))
    for v in variants:
        suffix = {"normal": "", "pressed": "_p", "grey": "_d"}[v]
        png = f"{folder}/parts/{name}{suffix}.png"
        svg_rows.append((f"art/{name}.svg", png, w, h, v))
        sheet_rows.append((sheet, png))


NP = ("netplayUI/netplayUI.plist", "netplayUI")
VS = ("vs/fightVs.plist", "vs")
ZM = ("zimoshui/zimoshui.plist", "zimoshui")
MS = ("moshuimanyan/moshuimanyan.plist", "moshuimanyan")


def pill(w, h, top, bottom, edge):
    r = h / 2 - 4
    return (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{r}" fill="url(#g)" stroke="{edge}" stroke-width="3"/>'
            f'<rect x="{w*0.1}" y="6" width="{w*0.8}" height="{h*0.22}" rx="{h*0.11}" fill="#FFFFFF" opacity="0.35"/>')


# ---- the duel layout ----
put("np_plate", 96, 96,
    f'<rect x="3" y="3" width="90" height="90" rx="22" fill="{CREAM}" stroke="{VIOLET}" stroke-width="4"/>'
    f'<rect x="12" y="9" width="72" height="14" rx="7" fill="#FFFFFF" opacity="0.6"/>', *NP)
put("np_headframe", 96, 96,
    f'<circle cx="48" cy="48" r="44" fill="{SKY}" stroke="#0277BD" stroke-width="4"/>'
    f'<circle cx="48" cy="40" r="16" fill="#FFE0B2" stroke="{WOOD}" stroke-width="2"/>'
    f'<path d="M20 80 Q48 50 76 80 Z" fill="#FFE0B2" stroke="{WOOD}" stroke-width="2"/>'
    f'<path d="M14 30 A40 40 0 0 1 82 30" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.45"/>', *NP)
put("np_headframe_r", 96, 96,
    f'<circle cx="48" cy="48" r="44" fill="{CORAL}" stroke="#BF360C" stroke-width="4"/>'
    f'<circle cx="48" cy="40" r="16" fill="#FFE0B2" stroke="{WOOD}" stroke-width="2"/>'
    f'<path d="M20 80 Q48 50 76 80 Z" fill="#FFE0B2" stroke="{WOOD}" stroke-width="2"/>'
    f'<path d="M14 30 A40 40 0 0 1 82 30" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.45"/>', *NP)
for name, colour, edge in (("np_scorebar", SUN, "#F57F17"), ("np_scorebar_r", CORAL, "#BF360C"),
                           ("np_clockbar", GRASS, "#33691E"), ("np_clockbar_r", VIOLET, "#4527A0")):
    put(name, 220, 22,
        f'<rect x="1" y="1" width="218" height="20" rx="10" fill="{colour}" stroke="{edge}" stroke-width="2"/>'
        f'<rect x="10" y="4" width="200" height="5" rx="2.5" fill="#FFFFFF" opacity="0.45"/>', *NP)
put("np_barframe", 232, 32,
    f'<rect x="2" y="2" width="228" height="28" rx="14" fill="#5D4037" opacity="0.55" stroke="{WOOD}" stroke-width="3"/>', *NP)
put("np_vs", 120, 96,
    f'<circle cx="60" cy="48" r="40" fill="{SUN}" stroke="#F57F17" stroke-width="4"/>'
    f'<path d="M66 14 L40 54 L58 54 L50 84 L80 40 L62 40 Z" fill="{CORAL}" stroke="#BF360C" stroke-width="3" stroke-linejoin="round"/>'
    f'<path d="M30 28 A36 36 0 0 1 70 12" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.5"/>', *NP)
put("np_vsspot", 8, 8, '<circle cx="4" cy="4" r="3" fill="#FFFFFF" opacity="0.01"/>', *NP)
put("np_bubble", 96, 64,
    f'<rect x="3" y="3" width="90" height="50" rx="18" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
    f'<path d="M24 52 L18 62 L36 52" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    f'<rect x="22" y="51" width="16" height="4" fill="#FFFFFF"/>', *NP)
put("np_chenghao", 140, 32,
    f'<rect x="3" y="3" width="134" height="26" rx="13" fill="{VIOLET}" stroke="#4527A0" stroke-width="3"/>', *NP)
put("np_amountbg", 24, 24,
    f'<circle cx="12" cy="12" r="10.5" fill="{CORAL}" stroke="#FFFFFF" stroke-width="2.5"/>', *NP)

# Item buttons: a snowball and a cuttlefish (the flower is the quiz's), with their cooldown covers.
SNOW = (f'<circle cx="40" cy="42" r="26" fill="#E1F5FE" stroke="#0288D1" stroke-width="3"/>'
        f'<circle cx="32" cy="34" r="6" fill="#FFFFFF"/><circle cx="48" cy="50" r="4" fill="#B3E5FC"/>')
FISH = (f'<ellipse cx="40" cy="32" rx="20" ry="22" fill="{VIOLET}" stroke="#4527A0" stroke-width="3"/>'
        f'<path d="M24 46 Q20 66 14 70 M32 50 Q30 68 28 74 M40 52 L40 76 M48 50 Q50 68 52 74 M56 46 Q60 66 66 70" '
        f'fill="none" stroke="#4527A0" stroke-width="5" stroke-linecap="round"/>'
        f'<circle cx="33" cy="30" r="5" fill="#FFFFFF"/><circle cx="47" cy="30" r="5" fill="#FFFFFF"/>'
        f'<circle cx="34" cy="31" r="2.5" fill="{INK}"/><circle cx="48" cy="31" r="2.5" fill="{INK}"/>')
ROUND = f'<circle cx="40" cy="40" r="37" fill="{CREAM}" stroke="{WOOD}" stroke-width="4"/>'
put("np_snowball", 80, 80, ROUND + SNOW, *NP, variants=("normal", "pressed", "grey"))
put("np_cuttlefish", 80, 80, ROUND + FISH, *NP, variants=("normal", "pressed", "grey"))
put("xueqiu", 80, 80, f'<circle cx="40" cy="40" r="37" fill="{INK}" opacity="0.55"/>', *NP)
put("zhangyu", 80, 80, f'<circle cx="40" cy="40" r="37" fill="{INK}" opacity="0.55"/>', *NP)

# The score-gain burst: a star that grows, turns and fades over 48 frames.
def star(cx, cy, r_out, r_in, turn):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 36 - 90)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)

for i in range(48):
    t = i / 47
    scale = 0.3 + 0.7 * min(1, t * 3)
    op = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.4)
    rise = 30 * t
    body = (f'<g opacity="{op:.2f}"><polygon points="{star(60, 50 - rise, 34 * scale, 15 * scale, t * 90)}" '
            f'fill="{SUN}" stroke="#F57F17" stroke-width="3" stroke-linejoin="round"/>')
    for k in range(6):
        a = math.radians(k * 60 + t * 40)
        d = 20 + 30 * t
        body += (f'<circle cx="{60 + d * math.cos(a):.1f}" cy="{50 - rise + d * math.sin(a):.1f}" r="{4 * (1 - t) + 1:.1f}" '
                 f'fill="#FFFFFF" stroke="{SUN}" stroke-width="1.5"/>')
    body += '</g>'
    put(f"jiafeng_{i}", 120, 100, body, *NP)

# The warning glow around a clock bar: a coral halo pulsing.
for i in range(30):
    op = 0.25 + 0.45 * (0.5 + 0.5 * math.sin(i / 30 * 2 * math.pi))
    put(f"sjt_{i}", 250, 48,
        f'<rect x="4" y="4" width="242" height="40" rx="20" fill="none" stroke="{CORAL}" stroke-width="7" opacity="{op:.2f}"/>'
        f'<rect x="10" y="10" width="230" height="28" rx="14" fill="{CORAL}" opacity="{op * 0.25:.2f}"/>', *NP)

# ---- the versus emblem: turning rays behind it, sparkles in front ----
for i in range(1, 31):
    turn = (i - 1) * 3
    rays = "".join(
        f'<path d="M80 80 L{80 + 78 * math.cos(math.radians(turn + k * 30 - 6)):.1f} {80 + 78 * math.sin(math.radians(turn + k * 30 - 6)):.1f} '
        f'L{80 + 78 * math.cos(math.radians(turn + k * 30 + 6)):.1f} {80 + 78 * math.sin(math.radians(turn + k * 30 + 6)):.1f} Z" '
        f'fill="{SUN}" opacity="0.45"/>' for k in range(12))
    put(f"vs_down_{i}", 160, 160, rays, *VS)
    sparks = ""
    for k in range(4):
        a = math.radians(k * 90 + i * 12)
        r = 52 + 6 * math.sin(i / 30 * 2 * math.pi + k)
        x, y = 80 + r * math.cos(a), 80 + r * math.sin(a)
        sparks += f'<polygon points="{star(x, y, 9, 3.5, i * 6)}" fill="#FFFFFF" stroke="{SUN}" stroke-width="1.5"/>'
    put(f"vs_up_{i}", 160, 160, sparks, *VS)

# ---- snowballs and ice ----
def snowball(cx, cy, r):
    return (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#E1F5FE" stroke="#0288D1" stroke-width="3"/>'
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.25:.1f}" fill="#FFFFFF"/>')

for i in range(1, 17):
    t = (i - 1) / 15
    x = 30 + 240 * t
    y = 150 - 120 * t + 80 * t * t
    trail = "".join(f'<circle cx="{x - 18 * k:.1f}" cy="{y + 8 * k:.1f}" r="{6 - k}" fill="#B3E5FC" opacity="{0.6 - 0.1 * k:.1f}"/>'
                    for k in range(1, 5))
    put(f"rengxueqiu_{i}", 300, 200, trail + snowball(x, y, 22), *VS)
for i in range(1, 11):
    t = (i - 1) / 9
    if i < 8:
        body = snowball(150, 150, 20 + 90 * t)
    else:
        body = "".join(snowball(150 + 100 * math.cos(math.radians(k * 45)) * t,
                                150 + 100 * math.sin(math.radians(k * 45)) * t, 26 * (1.2 - t)) for k in range(8))
    put(f"beirengxueqiu_{i}", 300, 300, body, *VS)
put("bingdong_yyyagj", 110, 110,
    f'<rect x="8" y="8" width="94" height="94" rx="18" fill="#B3E5FC" opacity="0.85" stroke="#0288D1" stroke-width="4"/>'
    f'<path d="M24 30 L44 20 M22 52 L36 44" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
    f'<path d="M70 62 L84 84 M60 80 L72 90" stroke="#0288D1" stroke-width="3" stroke-linecap="round"/>', *VS)

ICE_W, ICE_H = 760, 520
def ice(cracks, shards):
    body = (f'<defs><linearGradient id="ice" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#E1F5FE"/>'
            f'<stop offset="1" stop-color="#81D4FA"/></linearGradient></defs>')
    if not shards:
        body += (f'<rect x="6" y="6" width="{ICE_W - 12}" height="{ICE_H - 12}" rx="40" fill="url(#ice)" opacity="0.88" '
                 f'stroke="#0288D1" stroke-width="6"/>'
                 f'<path d="M60 80 L200 40 M70 140 L150 110 M600 460 L700 420" stroke="#FFFFFF" stroke-width="14" '
                 f'stroke-linecap="round" opacity="0.7"/>')
        for k in range(cracks):
            a = math.radians(k * 47 + 10)
            x2, y2 = ICE_W / 2 + 330 * math.cos(a), ICE_H / 2 + 230 * math.sin(a)
            xm, ym = ICE_W / 2 + 150 * math.cos(a + 0.3), ICE_H / 2 + 110 * math.sin(a + 0.3)
            body += (f'<path d="M{ICE_W / 2} {ICE_H / 2} L{xm:.0f} {ym:.0f} L{x2:.0f} {y2:.0f}" fill="none" '
                     f'stroke="#01579B" stroke-width="5" stroke-linejoin="round"/>')
    else:
        for k in range(14):
            a = math.radians(k * 360 / 14)
            x, y = ICE_W / 2 + 280 * math.cos(a), ICE_H / 2 + 190 * math.sin(a)
            body += (f'<polygon points="{x:.0f},{y - 40:.0f} {x + 45:.0f},{y + 20:.0f} {x - 30:.0f},{y + 35:.0f}" '
                     f'fill="url(#ice)" stroke="#0288D1" stroke-width="4" opacity="0.85"/>')
    return body

# ---- ink: the player's squirt over the rival, the splash over the player ----
def blob(cx, cy, r, lobes, turn, colour, opacity=1.0):
    pts = []
    for k in range(lobes * 2):
        a = math.radians(turn + k * 180 / lobes)
        rr = r * (1.0 if k % 2 == 0 else 0.72)
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a) * 0.8:.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}" opacity="{opacity}" stroke-linejoin="round"/>'

for i in range(1, 14):
    t = (i - 1) / 12
    body = blob(80, 80, 14 + 56 * t, 7, i * 9, "#311B92", 0.9)
    body += "".join(f'<circle cx="{80 + (30 + 40 * t) * math.cos(math.radians(k * 72 + i * 5)):.1f}" '
                    f'cy="{80 + (30 + 40 * t) * math.sin(math.radians(k * 72 + i * 5)):.1f}" r="{4 + 5 * t:.1f}" fill="#4527A0"/>'
                    for k in range(5))
    put(f"zms000_{i}", 160, 160, body, *ZM)
MS_W, MS_H = 560, 240
for i in range(1, 34):
    t = (i - 1) / 32
    body = ""
    centres = [(280, 120, 112), (144, 96, 72), (416, 136, 80), (208, 176, 56), (376, 64, 56), (72, 160, 40), (496, 192, 36)]
    for n, (cx, cy, r) in enumerate(centres):
        grow = min(1.0, max(0.0, t * 1.6 - n * 0.08))
        if grow <= 0:
            continue
        body += blob(cx, cy, r * 1.4 * grow, 8, n * 20 + i * 2, "#1A0B4A" if n % 2 else "#311B92", 0.96)
    body += (f'<circle cx="240" cy="88" r="{16 * t:.1f}" fill="#FFFFFF" opacity="0.18"/>'
             f'<circle cx="336" cy="128" r="{10 * t:.1f}" fill="#FFFFFF" opacity="0.15"/>')
    put(f"msmy000_{i}", MS_W, MS_H, body, *MS)

with open(os.path.join(HERE, "netplayUI.svg.tsv"), "w") as f:
    f.write("# The duel screen's drawings (written by drawart.py), packed by netplayUI.sheets.tsv.\n")
    f.write("svg\tpng\twidth\theight\tvariant\n")
    for r in svg_rows:
        f.write("\t".join(str(x) for x in r) + "\n")
with open(os.path.join(HERE, "netplayUI.sheets.tsv"), "w") as f:
    f.write("# The duel screen's sheets (written by drawart.py).\n")
    f.write("sheet\timage\n")
    for r in sheet_rows:
        f.write("\t".join(r) + "\n")
