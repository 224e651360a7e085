#!/usr/bin/env python3
"""Writes the seed corpus of the zip fuzzer: small archives with folders before their files,
hostile names (a ".." step, absolute, the reserved name, over-long), a file without its folder,
stored and deflated entries, an empty archive and a zip64 one. Run from this folder:
python3 make_corpus.py"""
import io
import os
import zipfile


def archive(entries, zip64=False):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as z:
        for name, content, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            if zip64:
                with z.open(info, "w", force_zip64=True) as f:
                    f.write(content)
            else:
                z.writestr(info, content)
    return data.getvalue()


D, S = zipfile.ZIP_DEFLATED, zipfile.ZIP_STORED
seeds = {
    "bank": [("hd/", b"", S), ("hd/data/", b"", S), ("hd/data/QuestionTemplate.res", b"\x00\x01" * 200, D),
             ("hd/ui/", b"", S), ("hd/ui/panel.json", b'{"kind":"panel"}', D)],
    "stored": [("a/", b"", S), ("a/b.txt", b"stored bytes", S), ("c.txt", b"top", S)],
    "dotdot": [("hd/", b"", S), ("hd/../../x.txt", b"out", D)],
    "absolute": [("/escape/x.txt", b"out", D)],
    "reserved": [("reserved", b"save", D), ("reserved/", b"", S)],
    "long": [("n" * 200 + "/", b"", S), ("n" * 200 + "/" + "m" * 320, b"x", D)],
    "orphan": [("hd/data/x.res", b"x", D)],
    "zeros": [("z.bin", bytes(200000), D)],
    "empty": [],
}
here = os.path.dirname(os.path.abspath(__file__))
for name, entries in seeds.items():
    with open(os.path.join(here, "corpus", name), "wb") as f:
        f.write(archive(entries))
with open(os.path.join(here, "corpus", "zip64"), "wb") as f:
    f.write(archive([("big/", b"", S), ("big/x.bin", b"zip64 " * 10, D)], zip64=True))
