#!/usr/bin/env python3
"""Fails when a source file includes a header of a library that its own
library does not depend on (directly or through others).

Usage: check_layering.py SOURCE_ROOT GRAPH_FILE
GRAPH_FILE has one line per library: "name folder dep1,dep2,...", and a line
"tests-above driver base" for a library that tests of every library standing
on `base` may use too (the headless display).
Tests under tests/<folder>/ may include their library's closure, those
drivers and the test support; app/, bench/ and fuzz/ sit above every library.
Headers under a library's internal/ folders are its own: no other library
(nor the tests of one) includes them.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def load_graph(path):
    libraries, drivers = {}, []
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "tests-above":
            drivers.append((parts[1], parts[2]))
            continue
        name, folder = parts[0], parts[1]
        deps = parts[2].split(",") if len(parts) > 2 and parts[2] else []
        libraries[name] = (folder, deps)
    return libraries, drivers


def closure(libraries, name):
    seen, todo = set(), [name]
    while todo:
        current = todo.pop()
        if current in seen:
            continue
        seen.add(current)
        todo.extend(libraries[current][1])
    return seen


def owner(libraries, relative_path):
    """The library whose folder holds the path (the deepest folder wins)."""
    best, best_len = None, -1
    for name, (folder, _) in libraries.items():
        if relative_path.startswith(folder + "/") and len(folder) > best_len:
            best, best_len = name, len(folder)
    return best


def main():
    root, graph = sys.argv[1], sys.argv[2]
    libraries, drivers = load_graph(graph)
    allowed = {name: closure(libraries, name) for name in libraries}
    allowed_in_tests = {}
    for name in libraries:
        extra = set(allowed[name])
        for driver, base in drivers:
            if base in allowed[name]:
                extra |= closure(libraries, driver)
        allowed_in_tests[name] = extra
    faults = []
    for top in [libraries[name][0] for name in libraries] + ["tests"]:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for file_name in names:
                if not file_name.endswith((".h", ".cpp", ".c")):
                    continue
                path = os.path.join(folder, file_name)
                relative = os.path.relpath(path, root)
                in_tests = relative.startswith("tests/")
                if in_tests:
                    inside = relative[len("tests/"):]
                    if inside.startswith("support/"):
                        continue
                    mine = owner(libraries, inside)
                else:
                    mine = owner(libraries, relative)
                if mine is None:
                    continue
                reach = allowed_in_tests[mine] if in_tests else allowed[mine]
                text = open(path, encoding="utf-8", errors="replace").read()
                for included in INCLUDE.findall(text):
                    target = owner(libraries, included)
                    if target is None:
                        continue
                    if target not in reach:
                        faults.append(f"{relative}: includes \"{included}\" of library "
                                      f"{target}, which {mine} does not depend on")
                    elif target != mine and "/internal/" in included:
                        faults.append(f"{relative}: includes \"{included}\", internal to "
                                      f"library {target}")
    if faults:
        print("\n".join(sorted(set(faults))), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
