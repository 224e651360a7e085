#!/usr/bin/env python3
"""Checks the question-bank sources before they are compiled into the pack.

Usage: check_question_bank.py QUESTIONS_DIR

QUESTIONS_DIR holds one TSV per question bank, "_columns.tsv" (the header every
bank starts with), "answerPicture.svg.tsv" (the drawn pictures of picture
questions, each drawing's <title> saying what it shows) and
"answerPicture.art.tsv" (captioned placeholders for pictures not drawn yet).  When the subject table and the tollgate table sit beside that
folder (XueKeTemplate.tsv, SingleAnswerTemplate.tsv) they are cross-checked too.

Besides the structure, every arithmetic question whose text is a plain
expression ("计算：12 + 35 = ？") is recomputed, because a wrong right-answer
number is the one fault nobody notices until a child is told 7 + 8 is 16.
Exit status 0 when everything holds, 1 with a list of faults otherwise.
"""

import ast
import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import defaultdict
from fractions import Fraction

DEFAULT_COLUMNS = [
    "id", "text", "questionType", "answer1", "answer2", "answer3", "answer4",
    "answer5", "answer6", "rightAnswer", "level", "answerKind", "explanation",
]
ART_COLUMNS = ["file", "width", "height", "color", "caption"]
DRAWN_COLUMNS = ["svg", "png", "width", "height"]
SVG_TITLE = "{http://www.w3.org/2000/svg}title"
TUTORIAL_IDS = ["questions_10000020", "questions_10000051"]
ID_PATTERN = re.compile(r"^questions_1000\d{4}$")
PICTURE_NAME = re.compile(r"^[a-z0-9_]+$")
COLOR_PATTERN = re.compile(r"^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$")
MIN_QUESTIONS = 400
MIN_BANKS = 4
MAX_TEXT_BYTES = 65535

# "计算：12 + 35 = ？", "25 × 4 =（ ）", "3/4 + 1/4 = ?"
EXPRESSION_PATTERN = re.compile(
    r"^(?:计算[：:]\s*)?([0-9０-９.\s+\-×÷*/()（）]+?)\s*=\s*(?:[?？]|（\s*）|\(\s*\))$")
REMAINDER_PATTERN = re.compile(r"^(\d+)\s*(?:……|…|\.\.\.)\s*(\d+)$")


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")


def read_tsv(path, report):
    """Yields (line number, cells) of the data lines of a TSV source."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        report.fault(path, f"cannot read ({e})")
        return
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.fault(path, f"not UTF-8 ({e})")
        return
    if text.startswith("\ufeff"):
        report.fault(path, "starts with a byte-order mark")
        text = text[1:]
    if "\r" in text:
        report.fault(path, "carriage return found (use plain LF line ends)")
    for number, line in enumerate(text.split("\n"), start=1):
        if line == "" or line.startswith("#"):
            continue
        yield number, line.split("\t")


def read_table(path, report):
    """Header and rows (as dicts with their line number) of a TSV table."""
    header, rows = None, []
    for number, cells in read_tsv(path, report):
        if header is None:
            header = cells
            continue
        if len(cells) != len(header):
            report.fault(f"{path}:{number}", f"{len(cells)} cells, header has {len(header)}")
            continue
        row = dict(zip(header, cells))
        row["_line"] = number
        rows.append(row)
    return header, rows


def parse_int(text):
    return int(text) if re.fullmatch(r"-?\d+", text) else None


def evaluate(expression):
    """Exact value of an arithmetic expression of numbers, + - × ÷ and brackets."""
    # a written fraction a/b is one number, so "6 ÷ 3/4" divides by three quarters
    normal = re.sub(r"(\d+)/(\d+)", r"(\1/\2)", expression)
    normal = (normal.replace("×", "*").replace("÷", "/")
              .replace("（", "(").replace("）", ")"))
    normal = normal.translate(str.maketrans("０１２３４５６７８９", "0123456789"))
    tree = ast.parse(normal.strip(), mode="eval")

    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return Fraction(str(node.value))
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -walk(node.operand)
        if isinstance(node, ast.BinOp):
            left, right = walk(node.left), walk(node.right)
            if isinstance(node.op, ast.Add):
                return left + right
            if isinstance(node.op, ast.Sub):
                return left - right
            if isinstance(node.op, ast.Mult):
                return left * right
            if isinstance(node.op, ast.Div):
                if right == 0:
                    raise ValueError("division by zero")
                return left / right
        raise ValueError(f"unsupported element {type(node).__name__}")

    return walk(tree)


def parse_number(text):
    """Value of an answer written as an integer, a decimal or a fraction a/b; None otherwise."""
    t = text.strip()
    if re.fullmatch(r"-?\d+(\.\d+)?", t):
        return Fraction(t)
    m = re.fullmatch(r"(-?\d+)\s*/\s*(\d+)", t)
    if m and int(m.group(2)) != 0:
        return Fraction(int(m.group(1)), int(m.group(2)))
    return None


def check_expression(where, question, answers, right, report):
    """Recomputes a plain-expression question; returns True when it was one."""
    m = EXPRESSION_PATTERN.match(question)
    if not m or not re.search(r"\d", m.group(1)) or not re.search(r"[+\-×÷*/]", m.group(1)):
        return False
    expression = m.group(1)
    try:
        value = evaluate(expression)
    except (SyntaxError, ValueError, ZeroDivisionError) as e:
        report.fault(where, f"expression '{expression}' cannot be computed ({e})")
        return True
    remainder_answers = [REMAINDER_PATTERN.match(a.strip()) for a in answers]
    if remainder_answers[right - 1]:
        # "17 ÷ 5 = ？" answered as quotient……remainder
        parts = re.fullmatch(r"\s*(\d+)\s*÷\s*(\d+)\s*", expression)
        if not parts:
            report.fault(where, "a quotient-and-remainder answer needs a single a ÷ b")
            return True
        a, b = int(parts.group(1)), int(parts.group(2))
        expected = (a // b, a % b)
        for i, rm in enumerate(remainder_answers, start=1):
            got = (int(rm.group(1)), int(rm.group(2))) if rm else None
            if i == right and got != expected:
                report.fault(where, f"right answer '{answers[i - 1]}' but {a} ÷ {b} = {expected[0]}……{expected[1]}")
            elif i != right and got == expected:
                report.fault(where, f"wrong option {i} '{answers[i - 1]}' is also correct")
        return True
    got = parse_number(answers[right - 1])
    if got is None:
        report.fault(where, f"right answer '{answers[right - 1]}' is not a number")
    elif got != value:
        report.fault(where, f"right answer '{answers[right - 1]}' but '{expression}' = {value}")
    for i, option in enumerate(answers, start=1):
        if i != right and parse_number(option) == value:
            report.fault(where, f"wrong option {i} '{option}' equals the value too")
    return True


def picture_name(where, file, report):
    m = re.fullmatch(r"answerPicture/([a-z0-9_]+)\.png", file)
    if not m:
        report.fault(where, f"file '{file}' is not answerPicture/<name>.png")
        return None
    return m.group(1)


def load_picture_list(path, columns, file_column, caption_of, report):
    """name -> caption of a picture list whose header starts with the columns; caption_of(row,
    where) answers what a row's picture shows, or None after saying why it cannot."""
    pictures = {}
    header, rows = read_table(path, report)
    if header is None:
        report.fault(path, "empty picture list")
        return pictures
    if header[:len(columns)] != columns:
        report.fault(path, f"header {header} should start with {columns}")
        return pictures
    for row in rows:
        where = f"{path}:{row['_line']}"
        name = picture_name(where, row[file_column], report)
        if name is None:
            continue
        for size in ("width", "height"):
            value = parse_int(row[size])
            if value is None or not 8 <= value <= 1024:
                report.fault(where, f"{size} '{row[size]}' is not a size in pixels")
        caption = caption_of(row, where)
        if caption is None:
            continue
        if name in pictures:
            report.fault(where, f"picture '{name}' listed twice")
        pictures[name] = caption
    return pictures


def load_art(path, report):
    """The placeholders: name -> the caption written on the picture."""
    def caption_of(row, where):
        if not COLOR_PATTERN.match(row["color"]):
            report.fault(where, f"color '{row['color']}' is not #RRGGBB or #RRGGBBAA")
        if not row["caption"].strip():
            report.fault(where, "no caption: the picture would not show what it depicts")
        return row["caption"]
    return load_picture_list(path, ART_COLUMNS, "file", caption_of, report)


def load_drawn(path, report):
    """The drawn pictures: name -> what the drawing's <title> says it shows."""
    def caption_of(row, where):
        source = os.path.join(os.path.dirname(path), row["svg"])
        try:
            title = ET.parse(source).getroot().find(SVG_TITLE)
        except (OSError, ET.ParseError) as error:
            report.fault(where, f"drawing '{row['svg']}' cannot be read: {error}")
            return None
        caption = (title.text or "").strip() if title is not None else ""
        if not caption:
            report.fault(where, f"drawing '{row['svg']}' has no <title> saying what it shows")
            return None
        return caption
    return load_picture_list(path, DRAWN_COLUMNS, "png", caption_of, report)


def load_pictures(folder, report):
    """Every picture of the picture questions, drawn or placeholder; each listed once."""
    art = os.path.join(folder, "answerPicture.art.tsv")
    drawn = os.path.join(folder, "answerPicture.svg.tsv")
    pictures = load_drawn(drawn, report) if os.path.exists(drawn) else {}
    if os.path.exists(art):
        for name, caption in load_art(art, report).items():
            if name in pictures:
                report.fault(art, f"picture '{name}' is drawn and has a placeholder as well")
            pictures[name] = caption
    if not pictures:
        report.fault(folder, "no pictures listed for the picture questions")
    return pictures


def check_bank(path, columns, pictures, seen_ids, report, stats):
    """Checks one bank file; returns its questions as dicts."""
    bank = os.path.splitext(os.path.basename(path))[0]
    header, rows = read_table(path, report)
    if header is None:
        report.fault(path, "empty bank (no header)")
        return []
    if header != columns:
        report.fault(path, f"header {header} differs from the column list {columns}")
        return []
    questions = []
    for row in rows:
        where = f"{path}:{row['_line']} {row['id']}"
        for name in columns:
            cell = row[name]
            if len(cell.encode("utf-8")) > MAX_TEXT_BYTES:
                report.fault(where, f"{name} longer than {MAX_TEXT_BYTES} bytes")
            if "\0" in cell or "|" in cell:
                report.fault(where, f"{name} holds a zero byte or a '|'")
            if cell != cell.strip():
                report.fault(where, f"{name} has leading or trailing white space")
        qid = row["id"]
        if not ID_PATTERN.match(qid):
            report.fault(where, "id is not of the form questions_1000xxxx")
        if qid in seen_ids:
            report.fault(where, f"id already used at {seen_ids[qid]}")
        seen_ids[qid] = f"{path}:{row['_line']}"
        if not row["text"]:
            report.fault(where, "empty question text")
        if not row["explanation"]:
            report.fault(where, "no explanation")
        ints = {}
        for name in ("questionType", "rightAnswer", "level", "answerKind"):
            ints[name] = parse_int(row[name])
            if ints[name] is None:
                report.fault(where, f"{name} '{row[name]}' is not an integer")
        if None in ints.values():
            continue
        answers = [row[f"answer{i}"] for i in range(1, 7)]
        count = 0
        while count < 6 and answers[count]:
            count += 1
        if any(answers[count:]):
            report.fault(where, "an empty option sits between filled ones")
        if not 4 <= count <= 6:
            report.fault(where, f"{count} options; a question needs four to six")
        filled = [a for a in answers if a]
        if len(set(filled)) != len(filled):
            report.fault(where, "two options are the same")
        right = ints["rightAnswer"]
        if not 1 <= right <= count:
            report.fault(where, f"right answer {right} is not one of the {count} options")
            continue
        if ints["level"] < 1:
            report.fault(where, f"level {ints['level']} below 1")
        if ints["answerKind"] == 1:
            for option in filled:
                if not PICTURE_NAME.match(option):
                    report.fault(where, f"picture option '{option}' is not a plain file name")
                elif option not in pictures:
                    report.fault(where, f"picture 'answerPicture/{option}.png' is neither drawn nor a placeholder")
        elif check_expression(where, row["text"], answers, right, report):
            stats["recomputed"] += 1
        stats["count"][(bank, ints["level"])] += 1
        if ints["answerKind"] == 1:
            stats["pictures"] += 1
        row.update(ints)
        row["_bank"] = bank
        row["_where"] = where
        questions.append(row)
    return questions


# Rows the checker must refuse, each a change to one good row; it runs them before the real
# bank so a checker that silently stopped catching faults fails the test as well.
GOOD_ROW = {"id": "questions_10009999", "text": "计算：7 + 8 = ？", "questionType": "2",
            "answer1": "15", "answer2": "16", "answer3": "14", "answer4": "13", "answer5": "",
            "answer6": "", "rightAnswer": "1", "level": "1", "answerKind": "0",
            "explanation": "7 + 8 = 15。"}
SELF_TEST_CASES = [
    ("sum with the wrong right answer", {"rightAnswer": "2"}),
    ("a wrong option equal to the value", {"answer2": "15.0"}),
    ("right answer beyond the options", {"rightAnswer": "5"}),
    ("two equal options", {"answer3": "16"}),
    ("only three options", {"answer4": ""}),
    ("an option gap", {"answer3": "", "answer5": "12"}),
    ("picture missing from the art list", {"answerKind": "1", "answer1": "no_such_picture"}),
    ("id of another form", {"id": "question_1"}),
    ("wrong remainder", {"text": "17 ÷ 5 = ？", "answer1": "3……3", "answer2": "3……2"}),
    ("fractions divided as fractions", {"text": "3/4 ÷ 3/8 = ？", "answer1": "9/32", "answer2": "2"}),
    ("no explanation", {"explanation": ""}),
]


def self_test():
    """Returns the names of the bad rows the checker let through (empty when it works)."""
    missed = []
    with tempfile.TemporaryDirectory() as folder:
        def faults_for(rows):
            path = os.path.join(folder, "bank.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\t".join(DEFAULT_COLUMNS) + "\n")
                for row in rows:
                    f.write("\t".join(row[c] for c in DEFAULT_COLUMNS) + "\n")
            report = Report()
            stats = {"count": defaultdict(int), "recomputed": 0, "pictures": 0}
            check_bank(path, DEFAULT_COLUMNS, {"known_picture": "图"}, {}, report, stats)
            return report.faults

        if faults_for([GOOD_ROW]):
            missed.append("the good row itself is refused: " + "; ".join(faults_for([GOOD_ROW])))
        for name, change in SELF_TEST_CASES:
            if not faults_for([dict(GOOD_ROW, **change)]):
                missed.append(name)
        if not faults_for([GOOD_ROW, GOOD_ROW]):
            missed.append("a repeated id")

        # Picture lists: a drawing that does not say what it shows, or a picture both drawn and
        # left as a placeholder, is refused; a drawing with its title is taken.
        def picture_faults(drawing, placeholder):
            os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
            with open(os.path.join(folder, "pictures", "cat.svg"), "w", encoding="utf-8") as f:
                f.write('<svg xmlns="http://www.w3.org/2000/svg">%s</svg>' % drawing)
            with open(os.path.join(folder, "pictures", "answerPicture.svg.tsv"), "w", encoding="utf-8") as f:
                f.write("svg\tpng\twidth\theight\ncat.svg\tanswerPicture/cat.png\t140\t140\n")
            art = os.path.join(folder, "pictures", "answerPicture.art.tsv")
            with open(art, "w", encoding="utf-8") as f:
                f.write("\t".join(ART_COLUMNS) + "\n")
                f.write("answerPicture/%s.png\t140\t140\t#FFFFFF\t图\n" % placeholder)
            report = Report()
            pictures = load_pictures(os.path.join(folder, "pictures"), report)
            return report.faults, pictures

        faults, pictures = picture_faults("<title>小猫</title>", "dog")
        if faults or pictures != {"cat": "小猫", "dog": "图"}:
            missed.append("a good drawing and placeholder are refused: " + "; ".join(faults))
        if not picture_faults("<circle r='3'/>", "dog")[0]:
            missed.append("a drawing without a title")
        if not picture_faults("<title>小猫</title>", "cat")[0]:
            missed.append("a picture both drawn and a placeholder")
    return missed


def find_columns(folder, report):
    path = os.path.join(folder, "_columns.tsv")
    if not os.path.exists(path):
        return DEFAULT_COLUMNS, "built-in"
    for _, cells in read_tsv(path, report):
        return cells, "_columns.tsv"
    report.fault(path, "no header line")
    return DEFAULT_COLUMNS, "built-in"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder = argv[1]
    if not os.path.isdir(folder):
        print(f"{folder}: not a folder", file=sys.stderr)
        return 1
    missed = self_test()
    if missed:
        print("checker self-test let these bad rows through: " + ", ".join(missed), file=sys.stderr)
        return 1
    tables = os.path.dirname(os.path.abspath(folder))
    report = Report()
    columns, columns_from = find_columns(folder, report)
    if columns != DEFAULT_COLUMNS:
        report.fault(columns_from, f"columns {columns} are not the question row's fields {DEFAULT_COLUMNS}")
    pictures = load_pictures(folder, report)

    bank_files = sorted(
        name for name in os.listdir(folder)
        if name.endswith(".tsv") and not name.startswith("_")
        and not name.endswith((".art.tsv", ".svg.tsv")))
    stats = {"count": defaultdict(int), "recomputed": 0, "pictures": 0}
    seen_ids = {}
    questions = []
    for name in bank_files:
        questions += check_bank(os.path.join(folder, name), columns, pictures, seen_ids, report, stats)

    banks = sorted({b for b, _ in stats["count"]})
    levels = sorted({lv for _, lv in stats["count"]})
    if len(questions) < MIN_QUESTIONS:
        report.fault(folder, f"{len(questions)} questions, at least {MIN_QUESTIONS} wanted")
    if len(banks) < MIN_BANKS:
        report.fault(folder, f"{len(banks)} banks, at least {MIN_BANKS} subjects wanted")
    by_id = {q["id"]: q for q in questions}
    for qid in TUTORIAL_IDS:
        q = by_id.get(qid)
        if q is None:
            report.fault(folder, f"tutorial question {qid} is missing")
        elif q["rightAnswer"] > 2:
            # the tutorial offers only answers 1 and 2
            report.fault(q["_where"], "tutorial question's right answer must be answer 1 or 2")

    subject_path = os.path.join(tables, "XueKeTemplate.tsv")
    if os.path.exists(subject_path):
        _, subjects = read_table(subject_path, report)
        named = [s.get("bankName", "") for s in subjects]
        for s in subjects:
            if s.get("bankName") and s["bankName"] not in banks:
                report.fault(f"{subject_path}:{s['_line']}", f"bank '{s['bankName']}' has no questions here")
        for b in banks:
            if b not in named:
                report.fault(folder, f"bank '{b}' is named by no subject row, so it would not load as questions")
    else:
        print(f"note: no {subject_path}; bank names not cross-checked")

    tollgate_path = os.path.join(tables, "SingleAnswerTemplate.tsv")
    if os.path.exists(tollgate_path):
        _, tollgates = read_table(tollgate_path, report)
        asked = {}
        for t in tollgates:
            lv, n = parse_int(t.get("questionLevel", "")), parse_int(t.get("questionCount", ""))
            if lv is not None:
                asked[lv] = max(asked.get(lv, 0), n or 0)
        for lv, per_game in sorted(asked.items()):
            have = sum(c for (_, l), c in stats["count"].items() if l == lv)
            if have < max(per_game, 1) * 3:
                report.fault(tollgate_path, f"level {lv} is asked but has only {have} questions")
            for b in banks:
                if stats["count"][(b, lv)] < max(per_game, 1):
                    report.fault(folder, f"bank '{b}' has fewer than {per_game} questions of level {lv}")
        for lv in levels:
            if lv not in asked:
                report.fault(folder, f"level {lv} has questions but no tollgate row scores it in free mode")
    else:
        print(f"note: no {tollgate_path}; levels not cross-checked")

    print(f"columns from {columns_from}; {len(questions)} questions, {stats['pictures']} with pictures, "
          f"{stats['recomputed']} expressions recomputed, {len(pictures)} pictures listed")
    print("bank".ljust(22) + "".join(f"L{lv}".rjust(5) for lv in levels) + "  total")
    for b in banks:
        row = [stats["count"][(b, lv)] for lv in levels]
        print(b.ljust(22) + "".join(str(c).rjust(5) for c in row) + str(sum(row)).rjust(7))
    if report.faults:
        print(f"{len(report.faults)} fault(s):", file=sys.stderr)
        for f in report.faults:
            print("  " + f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
