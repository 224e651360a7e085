"""What the drawing generators share: an SVG document around a body, written below an output folder."""
import os


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
            '%s%s</svg>\n' % (w, h, w, h, ("<defs>%s</defs>\n" % defs) if defs else "", body))


def write(out_dir, path, text):
    full = os.path.join(out_dir, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
