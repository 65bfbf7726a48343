#!/usr/bin/env python3
"""Splits the sources of each target into unity batches that are safe to
compile as one translation unit.

Usage: unity_batches.py REQUESTS
REQUESTS has one target a line: "target|size|source|source|...". Prints one
batch a line, "target|source|source|..."; a source that could share no batch
is printed alone.

In a batch, what a file keeps to itself (an anonymous namespace, a static
function or variable, a macro) becomes visible to the files after it: a
second helper of the same name fails to compile, and an overload of another
name can silently win a call. So two files go to different batches when one
of them keeps a name to itself that the other one mentions at all; and
within a batch, the namespace-scope using-directives of each file include
those of the files before it, so none changes name lookup in a later file.
The names are read from the top-level lines of the file (the code is
formatted without namespace indentation); a word in a comment counts as a
mention, which only ever keeps files apart.
"""
import re
import sys

WORD = re.compile(r"[A-Za-z_]\w*")
# The declared name of a top-level line: the last word before the first
# "(", "=", "[", "{" or ";" (a function, a variable, an array).
DECLARED = re.compile(r"^[^(=\[{;]*?([A-Za-z_]\w*)\s*(?:\(|=|\[|\{|;)")
TYPE = re.compile(r"^(?:struct|class|union|enum(?:\s+class|\s+struct)?|using)\s+([A-Za-z_]\w*)\s*[^:\w]")
CLASS_DEFINITION = re.compile(r"^(?:struct|class|union)\s+([A-Za-z_]\w*)\b(?!\s*;)")
# A using-declaration ("using ns::Name;") brings a name in: it matters only
# to a file that declares that name itself, and the same one in two files of
# a batch is a harmless redeclaration.
USING = re.compile(r"^using\s+((?:[A-Za-z_]\w*)?::(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*))\s*;")
MACRO = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)")
NAMESPACE_OPENED = re.compile(r"^namespace\s*([\w:]*)\s*\{")
NAMESPACE_CLOSED = re.compile(r"^}\s*//\s*namespace\b")
NOT_DECLARATIONS = ("namespace", "using namespace", "TEST", "INSTANTIATE_", "TYPED_TEST",
                    "extern \"C\"", "template", "return", "static_assert")


def scan(lines):
    """What the file keeps to itself: the names an anonymous namespace or a
    top-level static declares and its macros, each mapped to what brings it
    in for a using-declaration and to None otherwise; and its namespace-scope
    using-directives, each with the namespace it sits in."""
    names, directives = {}, set()
    scopes = []
    for line in lines:
        # Most lines are indented code or comments: the patterns below are
        # tried only on lines that can match them.
        if not line:
            continue
        first = line[0]
        if first in " \t#":
            macro = MACRO.match(line) if "define" in line else None
            if macro:
                names[macro.group(1)] = None
            continue
        if first == "n":
            opened = NAMESPACE_OPENED.match(line)
            if opened:
                scopes.append(opened.group(1))
                continue
        if first == "}":
            if NAMESPACE_CLOSED.match(line) and scopes:
                scopes.pop()
            continue
        if first in "{/":
            continue
        if line.startswith("using namespace"):
            directives.add("::".join(scopes) + " " + line.strip())
            continue
        static = line.startswith("static ")
        if not ("" in scopes or static):
            # A class defined in a source file is that file's own in any
            # namespace (another file may complete the same declared name).
            defined = CLASS_DEFINITION.match(line)
            if defined:
                names[defined.group(1)] = None
            continue
        declaration = line[len("static "):] if static else line
        if declaration.startswith(NOT_DECLARATIONS):
            continue
        using = USING.match(declaration)
        if using:
            names.setdefault(using.group(2), using.group(1))
            continue
        match = TYPE.match(declaration) or DECLARED.match(declaration)
        if not match:
            continue
        name = match.group(1)
        # Out-of-line members (Type::Name) belong to their type; operators
        # take their operand types' names.
        before = declaration[:match.start(1)].rstrip()
        if name != "operator" and not before.endswith("::"):
            names[name] = None
    return names, frozenset(directives)


def batches_of(sources, size):
    owned, directives, mentioned = {}, {}, {}
    for source in sources:
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
        owned[source], directives[source] = scan(text.splitlines())
        mentioned[source] = set(WORD.findall(text))

    def one_way(a, b):
        for name, what in owned[a].items():
            if what is None and name in mentioned[b]:
                return True
            if what is not None and name in owned[b] and owned[b][name] != what:
                return True
        return False

    def clash(a, b):
        return one_way(a, b) or one_way(b, a)

    # A batch orders its files by their using-directives, each file's a
    # superset of those before it: a directive then reaches only files that
    # have it already.
    def nested(batch, source):
        sets = sorted({directives[f] for f in batch} | {directives[source]}, key=len)
        return all(small <= large for small, large in zip(sets, sets[1:]))

    # The files that clash with the most others are placed first, each in the
    # smallest batch without a clash that has room; a batch keeps the order
    # given.
    clashes = {a: sum(clash(a, b) for b in sources if b != a) for a in sources}
    batches = []
    for source in sorted(sources, key=lambda a: -clashes[a]):
        room = [b for b in batches if len(b) < size and nested(b, source)
                and not any(clash(source, other) for other in b)]
        if room:
            min(room, key=len).append(source)
        else:
            batches.append([source])
    order = {source: index for index, source in enumerate(sources)}
    batches = [sorted(b, key=lambda f: (len(directives[f]), order[f])) for b in batches]
    return sorted(batches, key=lambda b: min(order[f] for f in b))


def main():
    with open(sys.argv[1], encoding="utf-8") as requests:
        for line in requests:
            fields = line.rstrip("\n").split("|")
            if len(fields) < 3:
                continue
            target, size, sources = fields[0], int(fields[1]), fields[2:]
            for batch in batches_of(sources, size):
                print("|".join([target] + batch))


if __name__ == "__main__":
    main()
