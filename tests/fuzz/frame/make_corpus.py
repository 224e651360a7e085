#!/usr/bin/env python3
"""Writes the seed corpus of the frame fuzzer: a first byte choosing the read size, then
valid frames of the game server's protocol. Run from this folder: python3 make_corpus.py"""
import os
import struct


def frame(number, body, seq=1):
    return struct.pack(">HiiB", len(body) + 11, seq, number, 0) + body


def s(text):
    raw = text.encode("utf-8")
    return struct.pack(">H", len(raw)) + raw


def i32(*values):
    return b"".join(struct.pack(">i", v) for v in values)


def records(items):
    return struct.pack(">H", len(items)) + b"".join(b"\x01" + r for r in items)


role = (s("1001") + s("tester") + s("学霸") + i32(2, 500, 30, 80, 3, 0, 1) + s("")
        + i32(*range(13)) + s("1,10,7;4,20,5") + i32(0, 0, 0, 0))
seeds = {
    "login": frame(1001, s("dev") + s("tester") + s("secret") + s("1") + s("android")),
    "login_reply": frame(1002, s("") + i32(1)),
    "role_push": frame(2003, b"\x01" + role),
    "bag": frame(2004, i32(18, 30) + records([s("35") + i32(2, 3, 0), s("37") + i32(1, 4, 0)])),
    "bag_change": frame(2005, records([b"\x01" + s("35") + i32(2, 3, 0) + i32(2), b"\x00" + i32(1)])),
    "progress": frame(2006, records([i32(1, k, 90, 5, 1) for k in range(1, 11)])),
    "finish": frame(1018, i32(1, 2) + records([s("q1") + i32(1, 3, 0), s("q2") + i32(-1, 3, 0)])),
    "finish_reply": frame(1019, i32(8, 2, 80, 0, 40, 0, 2, 0, 0)),
    "free_reply": frame(1021, i32(5, 3, 50, 0, 5, 0, 0, 0) + s("") + i32(0, 0)
                        + records([s("") + s("35") + i32(2)])),
    "duel": frame(10105, i32(0) + s("r2") + i32(3) + s("rival")
                  + records([s("q9") + i32(1) + struct.pack(">H", 2) + i32(2, 1)])),
    "error_push": frame(2001, i32(1) + s("错误")),
    "heartbeats": frame(3002, s("")) + frame(3005, s(""), 2) + frame(3004, s(""), 3),
    "burst": b"".join(frame(2015, i32(100 + k, k), k + 1) for k in range(4)),
    "unknown": frame(1030, b"\x01\x02\x03"),
}
here = os.path.dirname(os.path.abspath(__file__))
for name, data in seeds.items():
    for chunk in (0, 4, 63):
        with open(os.path.join(here, "corpus", "%s_%d" % (name, chunk)), "wb") as f:
            f.write(bytes([chunk]) + data)
