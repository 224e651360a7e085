#!/usr/bin/env python3
"""Writes the seed corpora of the table, JSON, property-list, save-file and picture fuzzers
(the frame fuzzer has its own script in frame/). Run from this folder with the build folder that
holds the sample pack: python3 make_corpus.py ../../build

The JPEG seeds come from image/make_jpeg_seeds.c (libjpeg): see the comment at its top."""
import base64
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(here, folder, "corpus"), exist_ok=True)
    with open(os.path.join(here, folder, "corpus", name), "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


# Tables: the pack's own small table files, as the game reads them.
pack = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "../../build", "hd", "data")
for name in sorted(os.listdir(pack)):
    path = os.path.join(pack, name)
    if name.endswith(".res") and os.path.getsize(path) <= 2500:
        with open(path, "rb") as f:
            write("table", name, f.read())

# JSON: replies and data files of the shapes the game reads.
for name, text in {
    "object": '{"sid":"1","name":"\\u6d4b\\u8bd5","n":12,"f":1.5,"b":true,"z":null}',
    "nested": '{"list":[{"id":1,"ip":"127.0.0.1","port":9000},{"id":"2"}],"o":{"a":[1,2,[3]]}}',
    "array": '[{"a":1},"text",3,-4.25e3,false,[],{}]',
    "strings": '{"k":"line\\nbreak \\"quoted\\" \\\\ \\/ \\ud83d\\ude00","e":""}',
    "numbers": '{"big":12345678901234,"neg":-2147483649,"tiny":1e-300,"huge":1e300}',
}.items():
    write("json", name, text)


# Property lists: sheets, particle descriptions and the save file use these types.
def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">\n' + body + "\n</plist>\n")


write("plist", "sheet", plist(
    "<dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string>"
    "<key>rotated</key><false/></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict>"))
write("plist", "particles", plist(
    "<dict><key>maxParticles</key><integer>50</integer><key>angle</key><real>90.5</real>"
    "<key>textureImageData</key><data>H4sIAAAAAAAAAwMAAAAAAAAAAAA=</data><key>on</key><true/></dict>"))
write("plist", "array", plist("<array><string>a &amp; b &lt;c&gt;</string><integer>-7</integer>"
                              "<array/><dict/><date>2024-05-01T10:00:00Z</date></array>"))


# Save files: the Base64 values of the game's own keys.
def save(values):
    body = "".join("<key>%s</key><string>%s</string>" % (k, base64.b64encode(v.encode()).decode())
                   for k, v in values.items())
    return plist("<dict>" + body + "</dict>")


write("save", "first_start", save({"musicVoiceSave": "100"}))
write("save", "player", save({"musicVoiceSave": "60", "soundVoiceSave": "80", "sid": "1", "account": "pupil",
                              "guanka": "1:1:90:3,1:2:40:1,2:1:0:0", "teachId": "1,2,5",
                              "lastTime": "2024-05-01", "timeCount": "3"}))
write("save", "old_password", save({"account": "pupil", "pwd": "secret", "guanka": "1:1:50"}))


# Pictures: PNGs of every colour type, and PVR files bare and in ".pvr.ccz".
def png(width, height, colour_type, depth, rows, palette=None, interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0,
                                                             interlace))
    if palette:
        out += chunk(b"PLTE", palette)
    return out + chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + r for r in rows))) + chunk(b"IEND", b"")


write("image", "rgba.png", png(2, 2, 6, 8, [b"\xff\x00\x00\xff\x00\xff\x00\x80"] * 2))
write("image", "rgb.png", png(3, 1, 2, 8, [b"\x10\x20\x30\x40\x50\x60\x70\x80\x90"]))
write("image", "grey16.png", png(2, 1, 0, 16, [b"\x12\x34\xab\xcd"]))
write("image", "grey_alpha.png", png(1, 2, 4, 8, [b"\x80\xff", b"\x10\x00"]))
write("image", "palette.png", png(8, 1, 3, 1, [b"\xa5"], palette=b"\x00\x00\x00\xff\xff\xff"))
write("image", "interlaced.png", png(1, 1, 2, 8, [b"\x01\x02\x03"], interlace=1))


def pvr2(kind, width, height, pixels):
    return struct.pack("<IIIIIIIIIIII", 52, height, width, 0, kind, len(pixels), 0, 0, 0, 0, 0, 0)[:44] + \
        b"PVR!" + struct.pack("<I", 1) + pixels


def pvr3(order, bits, width, height, pixels):
    return struct.pack("<II", 0x03525650, 0) + order + bits + struct.pack("<IIIIIIII", 0, 0, height, width, 1, 1,
                                                                         1, 1) + struct.pack("<II", 4, 0) + pixels


def ccz(pvr):
    return b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(pvr)) + zlib.compress(pvr)


write("image", "rgba8888.pvr.ccz", ccz(pvr2(0x12, 2, 1, b"\xff\xff\xff\xff\x00\x00\x00\x00")))
write("image", "rgb565.pvr.ccz", ccz(pvr2(0x13, 2, 1, b"\xff\xff\x1f\x00")))
write("image", "rgba4444.pvr.ccz", ccz(pvr2(0x10, 1, 2, b"\xf0\x0f\x0f\xf0")))
write("image", "a8_v3.pvr.ccz", ccz(pvr3(b"a\0\0\0", b"\x08\0\0\0", 2, 2, b"\x00\x40\x80\xff")))
write("image", "la_v3_premultiplied.pvr", pvr3(b"la\0\0", b"\x08\x08\0\0", 1, 1, b"\x40\x80"))
