#!/usr/bin/env python3
"""Fails when a source file includes a header of a library that its own
library does not depend on (directly or through others).

Usage: check_layering.py SOURCE_ROOT GRAPH_FILE
GRAPH_FILE has one line per library: "name folder dep1,dep2,...".
Tests under tests/<folder>/ may include their library's closure and the test
support; app/, bench/ and fuzz/ sit above every library.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def load_graph(path):
    libraries = {}
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if not parts:
            continue
        name, folder = parts[0], parts[1]
        deps = parts[2].split(",") if len(parts) > 2 and parts[2] else []
        libraries[name] = (folder, deps)
    return libraries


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
    libraries = load_graph(graph)
    allowed = {name: closure(libraries, name) for name in libraries}
    faults = []
    for top in [libraries[name][0] for name in libraries] + ["tests"]:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for file_name in names:
                if not file_name.endswith((".h", ".cpp", ".c")):
                    continue
                path = os.path.join(folder, file_name)
                relative = os.path.relpath(path, root)
                if relative.startswith("tests/"):
                    inside = relative[len("tests/"):]
                    if inside.startswith("support/"):
                        continue
                    mine = owner(libraries, inside)
                else:
                    mine = owner(libraries, relative)
                if mine is None:
                    continue
                text = open(path, encoding="utf-8", errors="replace").read()
                for included in INCLUDE.findall(text):
                    target = owner(libraries, included)
                    if target is not None and target not in allowed[mine]:
                        faults.append(f"{relative}: includes \"{included}\" of library "
                                      f"{target}, which {mine} does not depend on")
    if faults:
        print("\n".join(sorted(set(faults))), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
