#!/usr/bin/env python3
"""Writes the drawings and lists of the online duel's lobby, prompts, versus cut-scenes and result.

    duelart.py OUT_DIR        (normally resources/ui/duel)

Everything it writes is committed; run it again after changing a drawing here. Out:
  art/*.svg             the drawings (rendered at build time by tools/svgrender)
  duel.svg.tsv          which drawing becomes which picture or frame, at what size and place
  duel.sheets.tsv       which frames go into which sheet

Frame animations are one drawing rendered many times with the "at:" (scale about a point) or
"turnDEG" variants, so that a pulse or a spin stays one editable picture.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "svgrender"))
import svgdoc  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else "resources/ui/duel"
svg_rows = []
sheet_rows = []

INK = "#263238"
SKY, SKY_LINE = "#4FC3F7", "#0277BD"
GRASS, GRASS_LINE = "#8BC34A", "#33691E"
SUN, SUN_LINE = "#FFCA28", "#E65100"
CORAL, CORAL_LINE = "#FF7043", "#BF360C"
VIOLET, VIOLET_LINE = "#7E57C2", "#4527A0"
WOOD, WOOD_LINE = "#A1887F", "#4E342E"
FONT = 'font-family="WenQuanYi Micro Hei" font-weight="bold"'


def drawing(name, w, h, body, defs=""):
    path = "art/%s.svg" % name
    svgdoc.write(OUT, path, svgdoc.svg(w, h, body, defs))
    return path


def picture(svg_path, png, w, h, variant="normal", sheet=None):
    svg_rows.append((svg_path, png, w, h, variant))
    if sheet:
        sheet_rows.append((sheet, png))


def button(name, w, h, face, line, sheet, folder):
    body = ('<rect x="4" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="%s" stroke="%s" stroke-width="3"/>'
            '<rect x="%d" y="10" width="%d" height="%d" rx="%d" fill="#FFFFFF" opacity="0.35"/>'
            % (h * 0.15, w - 8, h - 12, (h - 12) // 2, line, w - 8, h - 12, (h - 12) // 2, face, line,
               w * 0.12, w * 0.76, h * 0.2, h * 0.1))
    path = drawing(name, w, h, body)
    picture(path, "%s/%s.png" % (folder, name), w, h, "normal", sheet)
    picture(path, "%s/%s_p.png" % (folder, name), w, h, "pressed", sheet)


def board(name, w, h, face, line, sheet, folder):
    body = ('<rect x="3" y="7" width="%d" height="%d" rx="22" fill="#000000" opacity="0.25"/>'
            '<rect x="3" y="3" width="%d" height="%d" rx="22" fill="%s" stroke="%s" stroke-width="5"/>'
            '<rect x="14" y="14" width="%d" height="%d" rx="14" fill="none" stroke="#FFFFFF" '
            'stroke-width="2" opacity="0.6" stroke-dasharray="8 6"/>'
            % (w - 6, h - 10, w - 6, h - 10, face, line, w - 28, h - 32))
    picture(drawing(name, w, h, body), "%s/%s.png" % (folder, name), w, h, "normal", sheet)


def text_picture(name, w, h, text, size, fill, line, sheet, folder):
    body = ('<text x="%d" y="%d" text-anchor="middle" %s font-size="%d" fill="%s" stroke="%s" '
            'stroke-width="%d" paint-order="stroke">%s</text>' % (w / 2, h / 2 + size * 0.36, FONT, size, fill,
                                                                 line, max(3, size // 9), text))
    picture(drawing(name, w, h, body), "%s/%s.png" % (folder, name), w, h, "normal", sheet)


def pulse(svg_path, prefix, count, w, h, sheet, folder, low=0.86, high=1.0, first=""):
    """count frames of the drawing breathing between low and high scale about its centre."""
    for n in range(1, count + 1):
        s = low + (high - low) * (0.5 - 0.5 * math.cos(2 * math.pi * (n - 1) / count))
        picture(svg_path, "%s/%s%s%d.png" % (folder, prefix, first, n), w, h,
                "at:%.1f:%.1f:%.3f" % (w * (1 - s) / 2, h * (1 - s) / 2, s), sheet)


def spin(svg_path, prefix, count, w, h, sheet, folder):
    for n in range(1, count + 1):
        picture(svg_path, "%s/%s%d.png" % (folder, prefix, n), w, h, "turn%d" % round(360.0 * (n - 1) / count), sheet)


def grow(svg_path, prefix, count, w, h, sheet, folder, start=0.2, end=1.0):
    for n in range(1, count + 1):
        t = (n - 1) / max(1, count - 1)
        s = start + (end - start) * (1 - (1 - t) ** 3)
        picture(svg_path, "%s/%s%d.png" % (folder, prefix, n), w, h,
                "at:%.1f:%.1f:%.3f" % (w * (1 - s) / 2, h * (1 - s) / 2, s), sheet)


def star_path(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


# ---- Lobby: onlineAnswer/onLineAnswer.plist and its animations ----
LOBBY = "onlineAnswer/onLineAnswer.plist"
F = "onlineAnswer/parts"
board("dz_board", 96, 96, "#FFF8E1", WOOD_LINE, LOBBY, F)
button("dz_tab", 300, 64, SKY, SKY_LINE, LOBBY, F)
button("dz_tab_friend", 300, 64, GRASS, GRASS_LINE, LOBBY, F)
button("dz_row", 300, 72, "#FFFFFF", WOOD, LOBBY, F)
button("dz_griddle", 200, 200, SUN, SUN_LINE, LOBBY, F)
picture(drawing("dz_headbg", 64, 64, '<circle cx="32" cy="32" r="29" fill="#FFFFFF" stroke="%s" stroke-width="4"/>'
                % WOOD_LINE), "%s/dz_headbg.png" % F, 64, 64, "normal", LOBBY)
picture(drawing("dz_stage", 320, 90,
                '<ellipse cx="160" cy="52" rx="150" ry="34" fill="%s" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="160" cy="42" rx="150" ry="34" fill="%s" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="160" cy="40" rx="110" ry="20" fill="#FFFFFF" opacity="0.25"/>'
                % (WOOD_LINE, WOOD_LINE, WOOD, WOOD_LINE)), "%s/dz_stage.png" % F, 320, 90, "normal", LOBBY)
picture(drawing("dz_dice", 120, 120,
                '<rect x="14" y="14" width="92" height="92" rx="20" fill="#FFFFFF" stroke="%s" stroke-width="5"/>'
                '<circle cx="38" cy="38" r="9" fill="%s"/><circle cx="60" cy="60" r="9" fill="%s"/>'
                '<circle cx="82" cy="82" r="9" fill="%s"/><circle cx="82" cy="38" r="9" fill="%s"/>'
                '<circle cx="38" cy="82" r="9" fill="%s"/>' % (INK, CORAL, INK, CORAL, INK, INK)),
        "%s/dz_dice.png" % F, 120, 120, "normal", LOBBY)
picture(drawing("dz_question", 96, 96,
                '<circle cx="48" cy="48" r="42" fill="%s" stroke="%s" stroke-width="4"/>'
                '<text x="48" y="66" text-anchor="middle" %s font-size="54" fill="#FFFFFF">?</text>'
                % (VIOLET, VIOLET_LINE, FONT)), "%s/dz_question.png" % F, 96, 96, "normal", LOBBY)
# The confirmation and the incoming-challenge prompt share onlineAnswer/fightPrompt.json.
board("fp_panel", 96, 96, "#E1F5FE", SKY_LINE, LOBBY, F)
for name, face, line, word in (("duizhanxuanren-queding", GRASS, GRASS_LINE, "确定"),
                               ("duizhanxuanren-quxiao", CORAL, CORAL_LINE, "取消"),
                               ("fp_accept", GRASS, GRASS_LINE, "接受"), ("fp_refuse", CORAL, CORAL_LINE, "拒绝")):
    body = ('<rect x="4" y="11" width="172" height="57" rx="28" fill="%s"/>'
            '<rect x="4" y="4" width="172" height="57" rx="28" fill="%s" stroke="%s" stroke-width="3"/>'
            '<text x="90" y="45" text-anchor="middle" %s font-size="28" fill="#FFFFFF" stroke="%s" '
            'stroke-width="3" paint-order="stroke">%s</text>' % (line, face, line, FONT, line, word))
    path = drawing(name, 180, 72, body)
    picture(path, "%s/%s.png" % (F, name), 180, 72, "normal", LOBBY)
    if name.startswith("fp_"):
        picture(path, "%s/%s_p.png" % (F, name), 180, 72, "pressed", LOBBY)
# The name box of the versus overlay (it loads this sheet as well).
picture(drawing("duizhanxuanren-mingzidikuang", 260, 64,
                '<rect x="4" y="4" width="252" height="56" rx="28" fill="%s" opacity="0.85" stroke="#FFFFFF" '
                'stroke-width="4"/>' % INK), "%s/duizhanxuanren-mingzidikuang.png" % F, 260, 64, "normal", LOBBY)

# The random-match hint: "随机匹配" bubble breathing beside the button.
tip = drawing("randomTip", 220, 90,
              '<path d="M20 10 H200 Q212 10 212 22 V58 Q212 70 200 70 H60 L40 86 L44 70 H20 Q8 70 8 58 V22 '
              'Q8 10 20 10 Z" fill="#FFFFFF" stroke="%s" stroke-width="4"/>'
              '<text x="110" y="52" text-anchor="middle" %s font-size="28" fill="%s">点我随机匹配</text>'
              % (SUN_LINE, FONT, CORAL_LINE))
pulse(tip, "randomTip_", 51, 220, 90, "onlineAnswer/randomTip.plist", "onlineAnswer/randomTip")
# The rival's cycling pictures: the four role heads (randomRole1 is role type 3, 2 is 4, 3 is 2, 4 is 1).
for n, role in ((1, 3), (2, 4), (3, 2), (4, 1)):
    picture("../createRole/art/cr_role%d.svg" % role, "onlineAnswer/randomRole/randomRole%d.png" % n, 150, 150,
            "normal", "onlineAnswer/randomRole.plist")
# Waiting for an answer: an hourglass circling the rival's pedestal; matching: a magnifier. Both
# are rings with their sign riding on them, so the rival's picture inside stays in sight.
def ring(name, line, sign):
    return drawing(name, 220, 220,
                   '<circle cx="110" cy="110" r="96" fill="none" stroke="%s" stroke-width="6" '
                   'stroke-dasharray="22 14" stroke-linecap="round"/>'
                   '<circle cx="110" cy="26" r="22" fill="#FFFFFF" stroke="%s" stroke-width="4"/>%s'
                   % (line, line, sign))


glass = ring("dengdaizhong", VIOLET_LINE,
             '<path d="M99 12 H121 L112 26 L121 40 H99 L108 26 Z" fill="#FFF8E1" stroke="%s" stroke-width="3" '
             'stroke-linejoin="round"/><path d="M103 37 H117 L110 30 Z" fill="%s"/>' % (WOOD_LINE, SUN))
spin(glass, "dengdaizhong_", 57, 220, 220, "netplayUI/dengdaizhong.plist", "netplayUI/dengdaizhong")
lens = ring("pipeizhong", SKY_LINE,
            '<circle cx="106" cy="22" r="9" fill="#E1F5FE" stroke="%s" stroke-width="4"/>'
            '<path d="M113 29 L121 37" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (SKY_LINE, WOOD_LINE))
spin(lens, "pipeizhong_", 48, 220, 220, "netplayUI/pipeizhong.plist", "netplayUI/pipeizhong")
# The lobby's background: an arena under the sky.
picture(drawing("dz_bg", 960, 640,
                '<rect width="960" height="640" fill="%s"/>'
                '<circle cx="160" cy="120" r="60" fill="%s"/>'
                '<path d="M0 400 Q240 330 480 380 T960 360 V640 H0 Z" fill="%s"/>'
                '<path d="M0 470 Q300 430 520 470 T960 450 V640 H0 Z" fill="#7CB342"/>'
                '<g fill="#FFFFFF" opacity="0.85"><ellipse cx="420" cy="110" rx="70" ry="24"/>'
                '<ellipse cx="470" cy="95" rx="50" ry="26"/><ellipse cx="760" cy="160" rx="80" ry="22"/></g>'
                '<g stroke="%s" stroke-width="6">%s</g>'
                % (SKY, SUN, GRASS, WOOD_LINE,
                   "".join('<path d="M%d 300 V180" /><path d="M%d 180 l40 12 l-40 12" fill="%s"/>'
                           % (x, x, c) for x, c in ((60, CORAL), (900, VIOLET))))),
        "answer/dz_bg.png", 960, 640)

# ---- Versus intro: onlineAnswerCg1/onlineAnswerCg1.plist ----
CG1 = "onlineAnswerCg1/onlineAnswerCg1.plist"
F1 = "onlineAnswerCg1/parts"
for name, face, stripe in (("online_beijing1", SKY, SKY_LINE), ("online_beijing2", CORAL, CORAL_LINE)):
    body = '<rect width="960" height="320" fill="%s"/>' % face
    body += "".join('<path d="M%d 0 L%d 0 L%d 320 L%d 320 Z" fill="%s" opacity="0.35"/>'
                    % (x, x + 60, x - 100, x - 160, stripe) for x in range(0, 1200, 160))
    picture(drawing(name, 960, 320, body), "%s/%s.png" % (F1, name), 960, 320, "normal", CG1)
picture(drawing("fenlanxian", 960, 24, '<rect y="6" width="960" height="12" fill="#FFFFFF"/>'
                '<rect y="9" width="960" height="6" fill="%s"/>' % SUN), "%s/fenlanxian.png" % F1, 960, 24,
        "normal", CG1)
VS = ('<text x="110" y="130" text-anchor="middle" %s font-size="120" font-style="italic" fill="%s" '
      'stroke="%s" stroke-width="10" paint-order="stroke">VS</text>' % (FONT, SUN, CORAL_LINE))
picture(drawing("vs", 220, 170, VS), "%s/vs.png" % F1, 220, 170, "normal", CG1)

# ---- Versus overlay: onlineAnswerCG2/onlineAnswerCG2.plist, huo/vs_effect1, huo/vs_effect2 ----
CG2 = "onlineAnswerCG2/onlineAnswerCG2.plist"
F2 = "onlineAnswerCG2/parts"
for name, face, line in (("duizhanbeijingzuobiannvhai", "#F48FB1", "#AD1457"),
                         ("duizhanbeijingnanhai", SKY, SKY_LINE),
                         ("duizhanbeijingnvhai", "#CE93D8", VIOLET_LINE),
                         ("duizhanbeijingzuobiannanhai", GRASS, GRASS_LINE)):
    body = ('<path d="M0 0 H480 L360 640 H0 Z" fill="%s" opacity="0.92"/>' % face +
            "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.18"/>' % (x, y, r)
                    for x, y, r in ((80, 120, 50), (260, 420, 80), (120, 560, 40), (330, 120, 30))) +
            '<path d="M480 0 L360 640" stroke="%s" stroke-width="10"/>' % line)
    picture(drawing(name, 480, 640, body), "%s/%s.png" % (F2, name), 480, 640, "normal", CG2)
picture(drawing("cg2_tri", 120, 640, '<path d="M120 0 V640 L0 640 Z" fill="%s"/>'
                '<path d="M120 0 V640 L40 640 Z" fill="%s"/>' % (SUN, "#FFFFFF")), "%s/cg2_tri.png" % F2, 120, 640,
        "normal", CG2)
picture(drawing("cg2_dian", 16, 16, '<circle cx="8" cy="8" r="6" fill="#FFFFFF"/>'), "%s/cg2_dian.png" % F2, 16, 16,
        "normal", CG2)
picture(drawing("duizhanVS", 220, 170, VS), "%s/duizhanVS.png" % F2, 220, 170, "normal", CG2)
picture(drawing("onlineCg2_bg", 960, 640, '<rect width="960" height="640" fill="%s"/>' % INK +
                "".join('<path d="M480 320 L%.0f %.0f L%.0f %.0f Z" fill="%s" opacity="0.5"/>'
                        % (480 + 900 * math.cos(a), 320 + 900 * math.sin(a), 480 + 900 * math.cos(a + 0.2),
                           320 + 900 * math.sin(a + 0.2), VIOLET) for a in [i * math.pi / 8 for i in range(16)])),
        "onlineAnswerCG2/onlineCg2_bg.png", 960, 640)
flame = drawing("vs_effect2", 320, 320, "".join(
    '<path d="M160 160 L%.0f %.0f L%.0f %.0f Z" fill="%s" opacity="0.7"/>'
    % (160 + 150 * math.cos(a), 160 + 150 * math.sin(a), 160 + 150 * math.cos(a + 0.25),
       160 + 150 * math.sin(a + 0.25), SUN if i % 2 else CORAL) for i, a in enumerate(i * math.pi / 6 for i in range(12))))
spin(flame, "vs_effect2_", 8, 320, 320, "huo/vs_effect2.plist", "huo/vs_effect2")
burst = drawing("vs_effect1", 320, 320, "".join(
    '<path d="%s" fill="#FFFFFF" opacity="0.9"/>' % star_path(160 + 110 * math.cos(a), 160 + 110 * math.sin(a), 18, 7)
    for a in (i * math.pi / 4 for i in range(8))))
grow(burst, "vs_effect1_", 8, 320, 320, "huo/vs_effect1.plist", "huo/vs_effect1", 0.3, 1.0)

# ---- Duel result: netplay/netplay.plist and the banners ----
NP = "netplay/netplay.plist"
FN = "netplay/parts"
picture(drawing("np_rays", 520, 520, "".join(
    '<path d="M260 260 L%.0f %.0f L%.0f %.0f Z" fill="%s" opacity="0.55"/>'
    % (260 + 260 * math.cos(a), 260 + 260 * math.sin(a), 260 + 260 * math.cos(a + 0.22),
       260 + 260 * math.sin(a + 0.22), SUN) for a in (i * math.pi / 8 for i in range(16)))),
    "%s/np_rays.png" % FN, 520, 520, "normal", NP)
board("np_board", 96, 96, "#FFF8E1", WOOD_LINE, NP, FN)
button("np_btn_friend", 220, 72, GRASS, GRASS_LINE, NP, FN)
button("np_btn_settle", 220, 72, CORAL, CORAL_LINE, NP, FN)
picture(drawing("np_slot", 96, 96, '<rect x="6" y="6" width="84" height="84" rx="16" fill="#FFFFFF" '
                'stroke="%s" stroke-width="4"/>' % WOOD), "%s/np_slot.png" % FN, 96, 96, "normal", NP)
picture(drawing("np_ribbon", 560, 120, '<path d="M40 20 H520 L490 60 L520 100 H40 L70 60 Z" fill="#90A4AE" '
                'stroke="#455A64" stroke-width="4"/>'), "%s/np_ribbon.png" % FN, 560, 120, "normal", NP)
picture(drawing("np_gold", 48, 48, '<circle cx="24" cy="24" r="20" fill="%s" stroke="%s" stroke-width="4"/>'
                '<circle cx="24" cy="24" r="10" fill="none" stroke="%s" stroke-width="3"/>'
                % (SUN, SUN_LINE, SUN_LINE)), "%s/np_gold.png" % FN, 48, 48, "normal", NP)
picture(drawing("np_star", 120, 120, '<path d="%s" fill="%s" stroke="%s" stroke-width="5"/>'
                % (star_path(60, 62, 54, 24), SUN, SUN_LINE)), "%s/np_star.png" % FN, 120, 120, "normal", NP)
text_picture("np_victory", 360, 150, "胜利", 120, SUN, CORAL_LINE, None, FN)
text_picture("np_defeated", 360, 150, "失败", 120, "#B0BEC5", "#37474F", None, FN)
text_picture("np_draw", 360, 150, "平局", 120, SKY, SKY_LINE, None, FN)
svg_rows[:] = [r for r in svg_rows if not r[1].startswith(FN + "/np_victory") and
               not r[1].startswith(FN + "/np_defeated") and not r[1].startswith(FN + "/np_draw")]
grow("art/np_victory.svg", "leitai-victory", 16, 360, 150, "netplay/victoryWord.plist", "netplay/victoryWord", 2.0, 1.0)
grow("art/np_defeated.svg", "leitai-defeated", 15, 360, 150, "netplay/defeatedWord.plist", "netplay/defeatedWord",
     0.2, 1.0)
grow("art/np_draw.svg", "draw", 16, 360, 150, "netplay/drawWord.plist", "netplay/drawWord", 0.2, 1.0)
grow("art/np_star.svg", "leitai-star", 18, 120, 120, "netplay/leitaiStar.plist", "netplay/leitaiStar", 0.2, 1.3)
green = drawing("np_lvchoudai", 560, 120, '<path d="M40 20 H520 L490 60 L520 100 H40 L70 60 Z" fill="%s" '
                'stroke="%s" stroke-width="4"/><rect x="90" y="34" width="380" height="10" rx="5" fill="#FFFFFF" '
                'opacity="0.4"/>' % (GRASS, GRASS_LINE))
grow(green, "lvchoudai", 21, 560, 120, "netplay/lvchoudai.plist", "netplay/lvchoudai", 0.1, 1.0)

# ---- Versus portraits named by the role table: the role's face on a round body ----
for role, shirt in ((1, SKY), (2, "#F48FB1"), (3, GRASS), (4, VIOLET)):
    with open(os.path.join(OUT, "..", "createRole", "art", "cr_role%d.svg" % role), encoding="utf-8") as f:
        face = f.read()
    inner = face[face.index(">") + 1:face.rindex("</svg>")]
    body = ('<ellipse cx="120" cy="300" rx="92" ry="14" fill="#000000" opacity="0.2"/>'
            '<path d="M40 300 Q40 180 120 180 Q200 180 200 300 Z" fill="%s" stroke="%s" stroke-width="5"/>'
            '<circle cx="52" cy="236" r="20" fill="#FFE0B2" stroke="#8D6E63" stroke-width="3"/>'
            '<circle cx="188" cy="236" r="20" fill="#FFE0B2" stroke="#8D6E63" stroke-width="3"/>'
            '<g transform="translate(30 20) scale(1.5)">%s</g>' % (shirt, INK, inner))
    picture(drawing("role_vs_%d" % role, 240, 320, body), "head/role_vs_%d.png" % role, 240, 320)

svgdoc.write_lists(OUT, "duel", "the online duel's lobby, prompts, cut-scenes and result", "tools/duelart", svg_rows,
                   sheet_rows)
