#!/usr/bin/env python3
"""Holds the project's documents to its tree: in README.md, examples/README.md and docs/*.md,
every repository path in backticks exists (in the source tree, or where the build writes it),
every `--preset NAME` is a preset, and every `ctest ... -R/-L ...` selects at least one test.

    docs_match_tree.py --source-dir DIR --binary-dir DIR --ctest CTEST

A ctest command run in the default build (`--test-dir build`, or none) is asked of this build's
own test list (`ctest -N`); one for another build tree, which this build has not configured, must
name a test that the sources declare. Names written as placeholders (`<arch>`, `NAME`) and paths
of build trees are not checked.
"""
import argparse
import json
import re
import shlex
import subprocess
import sys
from pathlib import Path

CODE_SPAN = re.compile(r"`([^`\n]+)`")
FENCE = re.compile(r"^```[^\n]*\n(.*?)^```", re.MULTILINE | re.DOTALL)
PRESET = re.compile(r"--preset[ =]([A-Za-z0-9_.<>-]+)")
DECLARED_TEST = re.compile(
    r"(?:add_test\(NAME|ormgradient23_(?:script|python|node|browser)_test\()\s*([A-Za-z0-9_./${}-]+)")


def documents(source):
    yield source / "README.md"
    yield source / "examples" / "README.md"
    yield from sorted((source / "docs").glob("*.md"))


def snippets(text):
    """Each code span and each line of a fenced block, with the line it starts on."""
    for match in FENCE.finditer(text):
        first = text.count("\n", 0, match.start(1)) + 1
        for offset, line in enumerate(match.group(1).split("\n")):
            yield first + offset, line
    outside = FENCE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for match in CODE_SPAN.finditer(outside):
        yield outside.count("\n", 0, match.start()) + 1, match.group(1)


def preset_names(source):
    names = set()
    pending = [source / "CMakePresets.json"]
    while pending:
        data = json.loads(pending.pop().read_text(encoding="utf-8"))
        for kind in ("configurePresets", "buildPresets", "testPresets", "packagePresets",
                     "workflowPresets"):
            names.update(p["name"] for p in data.get(kind, []) if not p.get("hidden"))
        pending.extend(source / "presets" / Path(i).name for i in data.get("include", []))
    return names


def repository_roots(source):
    """The top-level entries of the tree, whose names start a repository path; build trees and
    what npm or Python leave there are not the repository's."""
    return {entry.name for entry in source.iterdir()
            if not entry.name.startswith(("build", ".git")) and entry.name != "node_modules"}


def declared_tests(source):
    names = set()
    for cmake in list(source.rglob("CMakeLists.txt")) + list(source.rglob("*.cmake")):
        if any(part.startswith("build") or part == "node_modules"
               for part in cmake.relative_to(source).parts):
            continue
        names.update(DECLARED_TEST.findall(cmake.read_text(encoding="utf-8", errors="replace")))
    return names


def ctest_commands(snippet):
    """The argument lists of the ctest commands in a snippet of shell."""
    for command in re.split(r"&&|\|\||;|\|", snippet):
        try:
            words = shlex.split(command, comments=True)
        except ValueError:
            continue
        if words and words[0] == "ctest":
            yield words[1:]


def check_ctest(arguments, binary_dir, ctest, known):
    """None when the command selects a test, else why not."""
    test_dir = None
    selection = []
    regexes = []
    words = list(arguments)
    while words:
        word = words.pop(0)
        if word == "--test-dir" and words:
            test_dir = words.pop(0)
        elif word in ("-R", "-E", "-L", "-LE", "-C") and words:
            value = words.pop(0)
            selection += [word, value]
            if word == "-R":
                regexes.append(value)
        elif word == "--preset" or word.startswith("--preset="):
            return None  # the preset check covers it
    if not selection:
        return None
    if test_dir in (None, "build"):
        listed = subprocess.run([ctest, "--test-dir", str(binary_dir), "-N", *selection],
                                capture_output=True, text=True)
        match = re.search(r"Total Tests: (\d+)", listed.stdout)
        if match and int(match.group(1)) > 0:
            return None
        return f"selects no test of this build ({' '.join(selection)})"
    for regex in regexes:
        if not any(re.search(regex, name) for name in known):
            return f"-R {regex} names no test that the sources declare"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", type=Path, required=True)
    parser.add_argument("--binary-dir", type=Path, required=True)
    parser.add_argument("--ctest", required=True)
    args = parser.parse_args()
    source = args.source_dir.resolve()
    presets = preset_names(source)
    roots = repository_roots(source)
    known = declared_tests(source)
    faults = []
    for document in documents(source):
        if not document.exists():
            continue
        where = document.relative_to(source)
        text = document.read_text(encoding="utf-8")
        for line, snippet in snippets(text):
            for name in PRESET.findall(snippet):
                if "<" not in name and not name.isupper() and name not in presets:
                    faults.append((where, line, f"no preset '{name}'"))
            for arguments in ctest_commands(snippet):
                fault = check_ctest(arguments, args.binary_dir, args.ctest, known)
                if fault:
                    faults.append((where, line, f"`ctest {' '.join(arguments)}` {fault}"))
            path = snippet.strip().rstrip(".,:;")
            if (" " not in path and "/" in path and path.split("/")[0] in roots
                    and not re.search(r"[<>*?$]", path)
                    and not (source / path.split("#")[0]).exists()
                    and not (args.binary_dir / path).exists()):
                faults.append((where, line, f"`{snippet}` is no path of the repository"))
    for where, line, fault in sorted(faults):
        print(f"{where}:{line}: {fault}")
    print(f"{len(faults)} fault(s) in the documents" if faults else "the documents match the tree")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
