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


def write_lists(out_dir, stem, subject, tool, svg_rows, sheet_rows):
    """STEM.svg.tsv (svg, png, width, height, variant rows) and STEM.sheets.tsv (sheet, image rows)."""
    rows = ["# Drawings of %s, rendered into the pack (written by %s)." % (subject, tool),
            "svg\tpng\twidth\theight\tvariant"]
    rows += ["%s\t%s\t%d\t%d\t%s" % tuple(r) for r in svg_rows]
    write(out_dir, stem + ".svg.tsv", "\n".join(rows) + "\n")
    rows = ["# Sheets of %s (written by %s)." % (subject, tool), "sheet\timage"]
    rows += ["%s\t%s" % tuple(r) for r in sheet_rows]
    write(out_dir, stem + ".sheets.tsv", "\n".join(rows) + "\n")
