#!/usr/bin/env python3
"""Checks the phone build against the Linux build (see CMakeLists.txt beside this file).

Prints every mismatch with what to change and exits 1 when there is one.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

SOURCE_SUFFIXES = (".cpp", ".cc", ".c")
JAVA_TO_JNI = {
    "void": "void", "boolean": "jboolean", "byte": "jbyte", "char": "jchar", "short": "jshort",
    "int": "jint", "long": "jlong", "float": "jfloat", "double": "jdouble", "String": "jstring",
}
# Test-only natives: the harness's own hooks, built from tests/java/native, not the game's glue.
TEST_PACKAGES = ("com.qrtv.game.test",)


def linux_sources(tsv, root):
    """The source files under the source tree that the Linux library's targets compile."""
    found = {}
    for line in Path(tsv).read_text().splitlines():
        target, folder, *sources = line.split("\t")
        for s in sources:
            if not s.endswith(SOURCE_SUFFIXES):
                continue
            path = Path(s) if os.path.isabs(s) else Path(folder) / s
            path = path.resolve()
            if root in path.parents:  # generated placeholders live in the build folder
                found[path] = target
    return found


def configure_android(args, root, work):
    """Configures proj.android/jni with the stand-in toolchain; returns its source list."""
    build = work / f"android-configure-{os.getpid()}"
    deps = build / "third_party"
    shutil.rmtree(build, ignore_errors=True)
    (deps / "include").mkdir(parents=True)
    command = [args.cmake, "-S", str(root / "proj.android" / "jni"), "-B", str(build / "build"),
               "-G", args.generator, f"-DCMAKE_TOOLCHAIN_FILE={args.toolchain}",
               f"-DCMAKE_C_COMPILER={args.c_compiler}", f"-DCMAKE_CXX_COMPILER={args.cxx_compiler}",
               f"-DQG_ANDROID_DEPS={deps}"]
    if args.make_program:
        command.append(f"-DCMAKE_MAKE_PROGRAM={args.make_program}")
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=100)
        if run.returncode != 0:
            return None, f"proj.android/jni/CMakeLists.txt does not configure:\n{run.stdout}{run.stderr}"
        listed = (build / "build" / "qrtvgame_sources.txt").read_text().split()
        return {Path(p).resolve() for p in listed}, None
    finally:
        shutil.rmtree(build, ignore_errors=True)


def jni_type(java_type):
    if java_type.endswith("[]"):
        base = java_type[:-2]
        return f"j{base}Array" if base in JAVA_TO_JNI and base not in ("void", "String") else "jobjectArray"
    return JAVA_TO_JNI.get(java_type, "jobject")


def jni_mangle(name):
    return name.replace("_", "_1")


def java_natives(java_root):
    """Expected export -> (return type, parameter types) from the native declarations."""
    expected = {}
    for path in sorted(java_root.rglob("*.java")):
        text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", path.read_text(), flags=re.S)
        package = re.search(r"\bpackage\s+([\w.]+)\s*;", text)
        package = package.group(1) if package else ""
        if package.startswith(TEST_PACKAGES):
            continue
        cls = re.search(r"\b(?:class|interface)\s+(\w+)", text)
        if not cls:
            continue
        for m in re.finditer(r"((?:\b(?:public|protected|private|static|final|synchronized)\s+)*)"
                             r"native\s+([\w.\[\]]+)\s+(\w+)\s*\(([^)]*)\)\s*;", text):
            modifiers, ret, method, params = m.groups()
            static = "static" in modifiers.split()
            types = ["JNIEnv*", "jclass" if static else "jobject"]
            for p in filter(None, (p.strip() for p in params.split(","))):
                jtype = p.split()[-2] if len(p.split()) >= 2 else p
                types.append(jni_type(jtype))
            symbol = "Java_" + "_".join(jni_mangle(part) for part in package.split(".") + [cls.group(1), method])
            expected[symbol] = (jni_type(ret), types, f"{path.name}: {method}")
    return expected


def jni_exports(jni_folder):
    exports = {}
    for path in sorted(jni_folder.glob("*.cpp")):
        text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", path.read_text(), flags=re.S)
        for m in re.finditer(r"JNIEXPORT\s+(\w+)\s+JNICALL\s+(Java_\w+)\s*\(([^)]*)\)", text):
            ret, symbol, params = m.groups()
            types = []
            for p in filter(None, (p.strip() for p in params.split(","))):
                p = re.sub(r"\s*\*\s*", "* ", p).split()
                types.append(p[0] if len(p) >= 1 else "")
            exports[symbol] = (ret, types, path.name)
    return exports


def main():
    parser = argparse.ArgumentParser()
    for option in ("root", "linux-sources", "linux-only", "android-only-folder", "jni-folder", "cmake",
                   "generator", "make-program", "c-compiler", "cxx-compiler", "toolchain", "work"):
        parser.add_argument("--" + option, default="")
    args = parser.parse_args()
    root = Path(args.root).resolve()
    problems = []

    linux = linux_sources(args.linux_sources, root)
    linux_only = {(root / f).resolve() for f in args.linux_only.split(",") if f}
    android_only_folder = (root / args.android_only_folder).resolve()

    # Every source of the engine and the game is in some area of the list.
    for top in ("engine", "Classes"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.resolve() not in linux:
                problems.append(f"{path.relative_to(root)} is compiled by no build: add its folder to an "
                                f"area in cmake/SourceLists.cmake")
    for f in sorted(linux_only):
        if f not in linux:
            problems.append(f"{f.relative_to(root)} is named Linux-only in cmake/SourceLists.cmake but the "
                            f"Linux library does not compile it")

    android, error = configure_android(args, root, Path(args.work))
    if error:
        problems.append(error)
    else:
        for path in sorted(set(linux) - linux_only - android):
            problems.append(f"{path.relative_to(root)} (target {linux[path]}) is compiled on Linux but not in "
                            f"the shared list: add it to an area of cmake/SourceLists.cmake, or to "
                            f"QG_LINUX_ONLY_SOURCES if it is a desktop back end")
        for path in sorted(android - set(linux)):
            if android_only_folder not in path.parents:
                problems.append(f"{path.relative_to(root)} is in the Android build only; the Linux build "
                                f"must compile it too")
        if not android:
            problems.append("the Android build lists no sources")

    expected = java_natives(root / "tests" / "java" / "src")
    exports = jni_exports(root / args.jni_folder)
    if not expected:
        problems.append("tests/java/src declares no native method")
    for symbol, (ret, types, where) in sorted(expected.items()):
        if symbol not in exports:
            problems.append(f"{where} is declared native, but {args.jni_folder} exports no {symbol}")
            continue
        got_ret, got_types, file = exports[symbol]
        if (got_ret, got_types) != (ret, types):
            problems.append(f"{file}: {symbol} is {got_ret}({', '.join(got_types)}), the Java declaration "
                            f"({where}) asks for {ret}({', '.join(types)})")
    for symbol, (_, _, file) in sorted(exports.items()):
        if symbol not in expected:
            problems.append(f"{file} exports {symbol}, which no Java class of tests/java/src declares")

    for p in problems:
        print("android_build_check: " + p)
    if problems:
        return 1
    print(f"android_build_check: {len(linux)} sources in both builds ({len(linux_only)} Linux-only, "
          f"{len(android - set(linux)) if android else 0} Android-only), {len(exports)} JNI exports match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
