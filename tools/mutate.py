#!/usr/bin/env python3
"""Single-point mutation of one source file, to see which faults the tests would let through.

Run by hand (not in CI). For every mutant it writes the changed file, rebuilds incrementally,
runs the selected ctest tests and records whether they noticed. The original file is put back
after every mutant and whatever happens (a failed build, an exception, Ctrl-C, SIGTERM); a copy
of it is kept in the build folder meanwhile, so even a killed run can be repaired with
--restore.

Usage
  tools/mutate.py FILE -R CTEST_REGEX [--target T ...] [options]

  FILE            the source file to mutate (absolute or relative to the current folder)
  -R REGEX        the tests to run for each mutant, as for `ctest -R`
  --target T      build only this target for each mutant (repeatable; default: everything).
                  Give the test executables whose tests REGEX selects, or the results mean
                  nothing: a test binary that is not rebuilt still holds the original code.
  --build-dir D   the CMake build folder (default: build/ at the top of the source tree);
                  configured with Ninja/RelWithDebInfo when it has no CMakeCache.txt yet
  -j N            parallel build jobs and parallel tests (default 4)
  --lines A-B     only mutate lines A to B (repeatable)
  --only IDS      only the mutants with these ids (comma separated, as --list shows them)
  --max N         a random sample of at most N mutants (with --seed S, default 1)
  --timeout S     seconds one test run may take before the mutant counts as killed by a
                  hang (default: ten times the run on the original file, at least 60)
  --list          print the mutants with their ids and stop
  --json OUT      also write the results to OUT
  --restore       put back the copy left in the build folder by a run that was killed

Mutants: a comparison moved across its boundary or inverted (< <=, > >=, == !=), && and ||
swapped, + and - swapped (also +=, -=, ++, --), a `!` dropped, an integer constant moved by
one either way, true and false swapped, continue and break swapped, and an expression
statement (a call, an assignment, an increment, a delete) replaced by an empty one.
Comments, string and character literals and preprocessor lines are never changed.

A mutant is KILLED when a selected test fails, TIMEOUT when the run hangs (a hang is noticed
too), SURVIVED when every test passes, and BUILD-ERROR when it does not compile (not counted).
Survivors are listed at the end; deciding which of them change no behaviour (equivalent
mutants) is left to the reader.

Example
  tools/mutate.py engine/scheduler/Scheduler.cpp -R '^SchedulerTest\\.' --target engine_core_tests
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, asdict
from pathlib import Path


@dataclass
class Mutant:
    id: int
    line: int  # 1-based
    col: int  # 1-based, in the original line
    kind: str
    before: str
    after: str
    # Replacement of the whole file region [start, end) of the original text.
    start: int
    end: int
    replacement: str


# ---------------------------------------------------------------- finding mutants


def code_mask(text: str) -> str:
    """The text with comments, string and char literals and preprocessor lines blanked
    (same length, newlines kept), so patterns only ever match code."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start:
            j = i
            while j < n and text[j] in " \t":
                j += 1
            if j < n and text[j] == "#":
                # Preprocessor line with its continuations.
                k = j
                while k < n:
                    e = text.find("\n", k)
                    e = n if e < 0 else e
                    if e > k and text[e - 1] == "\\":
                        k = e + 1
                        continue
                    break
                blank(j, e)
                i = e
                continue
            at_line_start = False
        if c == "\n":
            at_line_start = True
            i += 1
        elif text.startswith("//", i):
            e = text.find("\n", i)
            e = n if e < 0 else e
            blank(i, e)
            i = e
        elif text.startswith("/*", i):
            e = text.find("*/", i + 2)
            e = n if e < 0 else e + 2
            blank(i, e)
            i = e
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            e = text.find(close, i + m.end())
            e = n if e < 0 else e + len(close)
            blank(i, e)
            i = e
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator such as 1'000
                continue
            k = i + 1
            while k < n and text[k] != c and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            e = min(k + 1, n)
            blank(i, e)
            i = e
        else:
            i += 1
    return "".join(out)


SWAPS = [
    ("comparison", re.compile(r"(?<= )(<=|>=|==|!=|<|>)(?= )"),
     {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}),
    ("logic", re.compile(r"(?<= )(&&|\|\|)(?= )"), {"&&": "||", "||": "&&"}),
    ("arithmetic", re.compile(r"(?<= )(\+=|-=|\+|-)(?= )"), {"+": "-", "-": "+", "+=": "-=", "-=": "+="}),
    ("increment", re.compile(r"(?<![+\-])(\+\+|--)(?![+\-=])"), {"++": "--", "--": "++"}),
    ("boolean", re.compile(r"\b(true|false)\b"), {"true": "false", "false": "true"}),
    ("loop", re.compile(r"\b(continue|break)\b"), {"continue": "break", "break": "continue"}),
]
NOT = re.compile(r"!(?=[\w(*])")
INTEGER = re.compile(r"(?<![\w.'])(\d+)([uUlL]*)(?![\w.'])")
STATEMENT_START = re.compile(
    r"^(?:\+\+|--|delete\s|(?:\*?[A-Za-z_][\w:]*|\([^()]*\))(?:(?:\.|->)[A-Za-z_]\w*|\[[^\]]*\]|\([^()]*\))*)")
NOT_STATEMENT = re.compile(r"^(?:return|break|continue|case|default|using|typedef|static_assert|goto|throw|co_\w+)\b")


def _balanced(s: str) -> bool:
    return s.count("(") == s.count(")") and s.count("{") == s.count("}") and s.count("[") == s.count("]")


def _is_expression_statement(stmt: str) -> bool:
    """A call, an assignment, an increment or a delete; never a declaration."""
    if NOT_STATEMENT.match(stmt) or not stmt.endswith(";") or not _balanced(stmt):
        return False
    if re.search(r"=\s*(?:delete|default)\s*;$", stmt):
        return False  # a special member declared in a class body
    m = STATEMENT_START.match(stmt)
    if not m or m.end() == 0:
        return False
    head, rest = stmt[: m.end()], stmt[m.end():]
    if head.startswith(("++", "--", "delete")):
        return True
    # A call: the name is followed by its arguments (a declaration `Type name(...)` puts a
    # second name first); an assignment or an increment of a plain lvalue.
    if rest.startswith("(") or (head.endswith(")") and rest == ";"):
        return True
    return re.match(r"^\s*(?:[+\-*/%&|^]|<<|>>)?=(?!=)|^(?:\+\+|--)\s*;", rest) is not None

def find_mutants(text: str, lines_allowed) -> list:
    mask = code_mask(text)
    mask_lines = mask.split("\n")
    text_lines = text.split("\n")
    offsets, pos = [], 0
    for ln in text_lines:
        offsets.append(pos)
        pos += len(ln) + 1
    found = []

    def allowed(lineno):
        return not lines_allowed or any(a <= lineno <= b for a, b in lines_allowed)

    def add(kind, lineno, col0, length, new):
        start = offsets[lineno - 1] + col0
        old = text[start:start + length]
        found.append(Mutant(0, lineno, col0 + 1, kind, old, new, start, start + length, new))

    for idx, ml in enumerate(mask_lines):
        lineno = idx + 1
        if not allowed(lineno) or not ml.strip():
            continue
        for kind, pattern, table in SWAPS:
            for m in pattern.finditer(ml):
                add(kind, lineno, m.start(), len(m.group(1)), table[m.group(1)])
        for m in NOT.finditer(ml):
            add("negation", lineno, m.start(), 1, "")
        for m in INTEGER.finditer(ml):
            value = int(m.group(1))
            for new in (value + 1, value - 1):
                if new >= 0:
                    add("constant", lineno, m.start(1), len(m.group(1)), str(new))

    # Expression statements, possibly over several lines, starting where a statement may start.
    prev_end = "{"
    idx = 0
    while idx < len(mask_lines):
        stripped = mask_lines[idx].strip()
        if not stripped:
            idx += 1
            continue
        first = mask_lines[idx]
        indent = len(first) - len(first.lstrip())
        # Statements only inside function bodies, which are indented.
        if indent > 0 and (prev_end[-1] in ";{}):" or prev_end.endswith("else")):
            stmt, last, col0 = stripped, idx, indent
            # The body of a one-line `for (...) call();`.
            head = re.match(r"^(?:for|while|if)\s*\(", stmt)
            if head:
                depth, k = 0, head.end() - 1
                while k < len(stmt):
                    depth += {"(": 1, ")": -1}.get(stmt[k], 0)
                    if depth == 0:
                        break
                    k += 1
                body = stmt[k + 1:]
                col0 += k + 1 + len(body) - len(body.lstrip())
                stmt = body.strip() if body.strip().endswith(";") else ""
            while not (stmt.endswith(";") and _balanced(stmt)) and last + 1 < len(mask_lines) and last - idx < 8:
                last += 1
                stmt += " " + mask_lines[last].strip()
            if stmt and _is_expression_statement(stmt) and allowed(idx + 1):
                start = offsets[idx] + col0
                end_line = mask_lines[last]
                end = offsets[last] + len(end_line.rstrip())
                before = text[start:end]
                # Keep the line count: blank the continuation lines.
                replacement = ";" + "\n" * (last - idx)
                found.append(Mutant(0, idx + 1, col0 + 1, "statement", before, ";", start, end, replacement))
        prev_end = stripped
        idx += 1

    found.sort(key=lambda m: (m.line, m.col, m.kind, m.after))
    for k, m in enumerate(found, 1):
        m.id = k
    return found


def apply(text: str, m: Mutant) -> str:
    return text[:m.start] + m.replacement + text[m.end:]


# ---------------------------------------------------------------- building and testing


class Interrupted(Exception):
    pass


def _on_signal(signum, _frame):
    raise Interrupted(f"signal {signum}")


def run(cmd, timeout=None, cwd=None):
    """Runs cmd in its own process group; on a time-out or an interruption the whole group
    (the build or ctest with the tests it started) is ended. Returns (rc or None, output)."""
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out
    except subprocess.TimeoutExpired:
        _end_group(proc)
        out, _ = proc.communicate()
        return None, out
    except BaseException:
        _end_group(proc)
        proc.communicate()
        raise


def _end_group(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def build(args):
    cmd = ["cmake", "--build", str(args.build_dir), "-j", str(args.jobs)]
    for t in args.target:
        cmd += ["--target", t]
    rc, out = run(cmd)
    return rc == 0, out


def test(args, timeout):
    cmd = ["ctest", "--test-dir", str(args.build_dir), "-R", args.regex, "-j", str(args.jobs),
           "--no-tests=error", "--stop-on-failure"]
    started = time.monotonic()
    rc, out = run(cmd, timeout=timeout)
    failed = re.findall(r"^\s*\d+ - (\S+) \((?:Failed|SEGFAULT|Subprocess aborted|Timeout|Exception)[^)]*\)",
                        out, re.M)
    return rc, failed, time.monotonic() - started, out


# ---------------------------------------------------------------- main


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    p.add_argument("file")
    p.add_argument("-R", dest="regex")
    p.add_argument("--target", action="append", default=[])
    p.add_argument("--build-dir")
    p.add_argument("-j", dest="jobs", type=int, default=4)
    p.add_argument("--lines", action="append", default=[])
    p.add_argument("--only")
    p.add_argument("--max", type=int)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--timeout", type=float)
    p.add_argument("--list", action="store_true")
    p.add_argument("--json")
    p.add_argument("--restore", action="store_true")
    args = p.parse_args()
    args.file = Path(args.file).resolve()
    if not args.file.is_file():
        p.error(f"no such file: {args.file}")
    top = Path(__file__).resolve().parent.parent
    args.build_dir = Path(args.build_dir).resolve() if args.build_dir else top / "build"
    args.top = top
    ranges = []
    for r in args.lines:
        a, _, b = r.partition("-")
        ranges.append((int(a), int(b or a)))
    args.ranges = ranges
    if not args.list and not args.restore and not args.regex:
        p.error("-R CTEST_REGEX is needed")
    return args


def backup_path(args) -> Path:
    try:
        rel = args.file.relative_to(args.top)
    except ValueError:
        rel = Path(args.file.name)
    return args.build_dir / "mutate-backup" / rel


def main():
    args = parse_args()
    original = args.file.read_bytes()
    text = original.decode("utf-8")
    backup = backup_path(args)

    if args.restore:
        if not backup.exists():
            print(f"no copy to restore at {backup}")
            return 1
        shutil.copyfile(backup, args.file)
        backup.unlink()
        print(f"restored {args.file} from {backup}")
        return 0
    mutants = find_mutants(text, args.ranges)
    if args.only:
        wanted = {int(x) for x in args.only.split(",") if x}
        mutants = [m for m in mutants if m.id in wanted]
    if args.max is not None and len(mutants) > args.max:
        mutants = sorted(random.Random(args.seed).sample(mutants, args.max), key=lambda m: m.id)
    if args.list:
        for m in mutants:
            print(f"{m.id:4d}  L{m.line}:{m.col}  {m.kind:10s}  {m.before!r} -> {m.after!r}")
        print(f"{len(mutants)} mutants")
        return 0

    if backup.exists():
        if backup.read_bytes() != original:
            print(f"{args.file} differs from the copy at {backup}: another run is mutating it, or one\n"
                  f"was killed; in that case run again with --restore, or delete the copy if the file is right.")
            return 1
        backup.unlink()

    if not (args.build_dir / "CMakeCache.txt").exists():
        print(f"configuring {args.build_dir}")
        rc, out = run(["cmake", "-S", str(args.top), "-B", str(args.build_dir), "-G", "Ninja",
                       "-DCMAKE_BUILD_TYPE=RelWithDebInfo"])
        if rc != 0:
            print(out)
            return 1

    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, _on_signal)

    results = []
    mutated = False
    interrupted = False
    try:
        ok, out = build(args)
        if not ok:
            print(out[-4000:])
            print("the original file does not build; nothing mutated")
            return 1
        rc, failed, took, out = test(args, None)
        if rc != 0:
            print(out[-4000:])
            print("the selected tests fail on the original file; nothing mutated")
            return 1
        timeout = args.timeout or max(60.0, 10 * took)
        print(f"{args.file.name}: {len(mutants)} mutants, tests '{args.regex}' take {took:.1f} s "
              f"(time-out {timeout:.0f} s)", flush=True)

        backup.parent.mkdir(parents=True, exist_ok=True)
        backup.write_bytes(original)
        for k, m in enumerate(mutants, 1):
            mutated = True
            args.file.write_text(apply(text, m), encoding="utf-8")
            ok, out = build(args)
            if not ok:
                status, killer = "BUILD-ERROR", ""
            else:
                rc, failed, _, out = test(args, timeout)
                if rc is None:
                    status, killer = "TIMEOUT", ""
                elif rc != 0:
                    status, killer = "KILLED", failed[0] if failed else "?"
                else:
                    status, killer = "SURVIVED", ""
            args.file.write_bytes(original)
            mutated = False
            results.append((m, status, killer))
            print(f"[{k:3d}/{len(mutants)}] {status:11s} #{m.id} L{m.line}:{m.col} {m.kind}: "
                  f"{m.before!r} -> {m.after!r}" + (f"  ({killer})" if killer else ""), flush=True)
    except (KeyboardInterrupt, Interrupted) as e:
        interrupted = True
        print(f"\ninterrupted ({e or 'Ctrl-C'})", flush=True)
    finally:
        # A second signal must not stop the restore half-way.
        for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(s, signal.SIG_IGN)
        if mutated or args.file.read_bytes() != original:
            args.file.write_bytes(original)
        if backup.exists() and args.file.read_bytes() == original:
            backup.unlink()
        print(f"{args.file} is as it was", flush=True)

    if interrupted:
        print("the build folder may still hold a mutant's objects: build again before using it")
    else:
        # Leave the build folder matching the sources again.
        ok, _ = build(args)
        if not ok:
            print("warning: the rebuild of the original file failed")

    counts = {s: sum(1 for _, st, _ in results if st == s) for s in ("KILLED", "TIMEOUT", "SURVIVED", "BUILD-ERROR")}
    noticed = counts["KILLED"] + counts["TIMEOUT"]
    counted = noticed + counts["SURVIVED"]
    print(f"\n{args.file.name}: {len(results)} mutants run: {counts['KILLED']} killed, {counts['TIMEOUT']} timed out, "
          f"{counts['SURVIVED']} survived, {counts['BUILD-ERROR']} did not build")
    if counted:
        print(f"noticed {noticed}/{counted} = {100.0 * noticed / counted:.1f} %")
    survivors = [m for m, st, _ in results if st == "SURVIVED"]
    if survivors:
        print("\nsurvivors:")
        lines = text.split("\n")
        for m in survivors:
            print(f"  #{m.id} L{m.line} {m.kind}: {m.before!r} -> {m.after!r}    | {lines[m.line - 1].strip()}")
    if args.json:
        Path(args.json).write_text(json.dumps(
            {"file": str(args.file), "regex": args.regex, "targets": args.target,
             "results": [dict(asdict(m), status=st, killer=kl) for m, st, kl in results]}, indent=1))
    return 130 if interrupted else 0


if __name__ == "__main__":
    sys.exit(main())
