#!/usr/bin/env python3
"""Checks a test program's link map: no function may come from a test's own
object when a library archive of the same link defines it too.

In the optimised build the tests' own code is unoptimised, and the linker
keeps the first copy it meets of an inline function or template. The
libraries' archives come first on the link line so that their optimised
copies are kept and the libraries' own calls run them; a change of link
order would silently hand those calls the test's copy.

Usage: check_library_copies.py LINK_MAP
Exits 0 when every such function comes from a library, 1 (listing them)
otherwise, 2 when the map cannot be read.
"""
import re
import subprocess
import sys

# lld's map: "<addresses> <size> <align>         <file>:(<section>)", where
# <file> is an object, or an archive's member as "lib.a(member.o)".
SECTION = re.compile(r"\s(\S+?):\((\.text\.\S+)\)$")
MEMBER = re.compile(r"^(.*\.a)\([^)]*\)$")


def kept_sections(map_path):
    """Yields (input file, function symbol) for each kept code section."""
    with open(map_path, encoding="utf-8", errors="replace") as stream:
        for line in stream:
            match = SECTION.search(line.rstrip("\n"))
            if match:
                yield match.group(1), match.group(2)[len(".text."):]


def defined_functions(archive):
    """The code symbols the archive's members define."""
    listing = subprocess.run(["nm", "--defined-only", "--format=posix", archive],
                             check=True, capture_output=True, text=True).stdout
    names = set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[1] in ("T", "t", "W", "w"):
            names.add(fields[0])
    return names


def main(argv):
    if len(argv) != 2:
        print("usage: check_library_copies.py LINK_MAP", file=sys.stderr)
        return 2
    try:
        sections = list(kept_sections(argv[1]))
    except OSError as error:
        print(f"cannot read the link map: {error}", file=sys.stderr)
        return 2
    # The program's own libraries: the system's (the test framework among
    # them) and the tests' helpers are not the code under test.
    archives = sorted({m.group(1) for source, _ in sections
                       if (m := MEMBER.match(source))
                       and not re.match(r"(/usr/|(.*/)?tests/)", m.group(1))})
    if not archives:
        print("the link map names no library archive", file=sys.stderr)
        return 2
    in_libraries = set()
    for archive in archives:
        in_libraries |= defined_functions(archive)
    taken = sorted({symbol for source, symbol in sections
                    if not MEMBER.match(source) and symbol in in_libraries})
    for symbol in taken:
        print(f"taken from the test's object, not the library's: {symbol}")
    print(f"{len(sections)} functions linked, {len(archives)} libraries, {len(taken)} wrong copies")
    return 1 if taken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
