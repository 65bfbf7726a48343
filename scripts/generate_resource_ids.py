#!/usr/bin/env python3
"""Writes the header of resource ids from the resource files.

Usage: generate_resource_ids.py RESOURCE_FOLDER OUTPUT_FOLDER

Every resource in the XML files below RESOURCE_FOLDER (strings, dialogs,
menus, accelerator tables, icons, cursors, pictures) carries a symbolic name
(name="IDD_..."); the items inside a dialog, menu or accelerator table may
carry one too. The script writes OUTPUT_FOLDER/resource_ids.h (one constant
per name, in namespace res), OUTPUT_FOLDER/resource_id_table.h (every name
with its kind, for the tests) and OUTPUT_FOLDER/resource_index.h (where each
resource is, so that the program reads a resource only when it is first asked
for), and fails with file:line messages when a file is not UTF-8, a resource
has no name, a name is not an upper-case identifier, or a name or a resource
id is given twice. Files are rewritten only when their text changes.
"""
import os
import re
import sys
import xml.parsers.expat

# Element of a resource -> the kind named in the table.
RESOURCE_KINDS = {
    "string": "String",
    "dialog": "Dialog",
    "menu": "Menu",
    "accelerators": "Accelerators",
    "icon": "Icon",
    "cursor": "Cursor",
    "picture": "Picture",
}
# Kind of the resource -> the kind of the named items inside it.
ITEM_KINDS = {"Dialog": "Control", "Menu": "MenuItem", "Accelerators": "Accelerator"}
NAME = re.compile(r"^[A-Z][A-Z0-9_]*$")
ID = re.compile(r"^(0[xX][0-9a-fA-F]{1,4}|[0-9]{1,5})$")


class ResourceError(Exception):
    pass


class Element:
    def __init__(self, tag, attributes, line, start):
        self.tag, self.attributes, self.line = tag, attributes, line
        self.start = start  # byte offset of the start tag
        self.end_tag = None  # byte offset of the end tag, or just past an empty element
        self.children = []


def parse(path):
    """The root element of the file, each element with its line and place,
    and the file's bytes."""
    parser = xml.parsers.expat.ParserCreate()
    stack, roots = [], []

    def start(tag, attributes):
        element = Element(tag, attributes, parser.CurrentLineNumber, parser.CurrentByteIndex)
        (stack[-1].children if stack else roots).append(element)
        stack.append(element)

    def end(_tag):
        stack.pop().end_tag = parser.CurrentByteIndex

    declared = []
    parser.StartElementHandler, parser.EndElementHandler = start, end
    parser.XmlDeclHandler = lambda _version, encoding, _standalone: declared.append(encoding)
    with open(path, "rb") as file:
        data = file.read()
    try:
        parser.Parse(data, True)
    except xml.parsers.expat.ExpatError as error:
        raise ResourceError(f"{path}:{error.lineno}: not well-formed XML ({error})")
    # The program reads an element of the file without the file's
    # declaration, as UTF-8.
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        raise ResourceError(f"{path}:1: resource files are UTF-8")
    if any(encoding is not None and encoding.upper() != "UTF-8" for encoding in declared):
        raise ResourceError(f"{path}:1: resource files are UTF-8")
    return roots[0], data


def element_bytes(data, element):
    """The (offset, size) of the element's text, from its start tag to the end
    of its end tag (or of the start tag, for an empty element)."""
    position, quote = element.start, None
    while True:  # the start tag's '>', which may sit inside a quoted value
        byte = data[position:position + 1]
        if quote is not None:
            quote = None if byte == quote else quote
        elif byte in (b'"', b"'"):
            quote = byte
        elif byte == b">":
            break
        position += 1
    if data[position - 1:position] == b"/":
        end = position + 1
    else:
        end = data.index(b">", element.end_tag) + 1
    return element.start, end - element.start


def stands_alone(text, tag):
    """The element's text is one well-formed element of its own."""
    parser = xml.parsers.expat.ParserCreate()
    tags = []
    parser.StartElementHandler = lambda name, _: tags.append(name)
    try:
        parser.Parse(text, True)
    except xml.parsers.expat.ExpatError:
        return False
    return bool(tags) and tags[0] == tag


def parse_id(text):
    if text is None or not ID.match(text):
        return None
    value = int(text, 16) if text[:2].lower() == "0x" else int(text)
    return value if value <= 0xFFFF else None


class Collector:
    def __init__(self):
        self.entries = []  # (file, name, kind, id, name of the holding resource or "0")
        self.names = {}  # name -> "file:line"
        self.resources = {}  # (kind, id) -> "file:line"
        self.index = []  # (kind, id, element number) of every resource
        self.elements = []  # (file, offset, size) of each element holding resources
        self.element_numbers = {}  # (file, offset) -> element number
        self.errors = []

    def fail(self, where, message):
        self.errors.append(f"{where}: {message}")

    def add_name(self, where, name, kind, value, owner, source):
        if not NAME.match(name):
            return self.fail(where, f'name "{name}" is not an upper-case identifier')
        if name in self.names:
            return self.fail(where, f"name {name} given twice (first at {self.names[name]})")
        self.names[name] = where
        self.entries.append((source, name, kind, value, owner))

    def add_element(self, path, source, data, element):
        """The number of the top-level element, read on its own when one of
        its resources is asked for; None when it cannot be read so."""
        key = (source, element.start)
        if key not in self.element_numbers:
            offset, size = element_bytes(data, element)
            if not stands_alone(data[offset:offset + size], element.tag):
                self.fail(f"{path}:{element.line}", f"<{element.tag}> cannot be read on its own")
                return None
            self.element_numbers[key] = len(self.elements)
            self.elements.append((source, offset, size))
        return self.element_numbers[key]

    def add_resource(self, path, source, element, kind, holder):
        where = f"{path}:{element.line}"
        value = parse_id(element.attributes.get("id"))
        if value is None:
            return self.fail(where, f"<{element.tag}> without a valid id")
        first = self.resources.setdefault((kind, value), where)
        if first != where:
            return self.fail(where, f"{element.tag} id {value} given twice (first at {first})")
        if holder is not None:
            self.index.append((kind, value, holder))
        name = element.attributes.get("name")
        if name is None:
            return self.fail(where, f"{element.tag} {value} has no name")
        self.add_name(where, name, kind, value, "0", source)
        if kind in ITEM_KINDS:
            self.add_items(path, source, element, ITEM_KINDS[kind], name, {})

    def add_items(self, path, source, parent, kind, owner, seen):
        """Named items at any depth below the resource; two names for one id
        inside the same resource would make the code's choice ambiguous."""
        for element in parent.children:
            name = element.attributes.get("name")
            if name is not None:
                where = f"{path}:{element.line}"
                value = parse_id(element.attributes.get("id"))
                if value is None:
                    self.fail(where, f"named <{element.tag}> without a valid id")
                elif value in seen:
                    self.fail(where, f"{owner} names item {value} twice (first at {seen[value]})")
                else:
                    seen[value] = where
                    self.add_name(where, name, kind, value, owner, source)
            self.add_items(path, source, element, kind, owner, seen)

    def add_file(self, path, source):
        root, data = parse(path)
        for element in root.children:
            if element.tag == "stringtable":
                for string in element.children:
                    holder = self.add_element(path, source, data, element)
                    self.add_resource(path, source, string, "String", holder)
            elif element.tag in RESOURCE_KINDS:
                holder = self.add_element(path, source, data, element)
                self.add_resource(path, source, element, RESOURCE_KINDS[element.tag], holder)


def resource_files(folder):
    found = []
    for directory, _, names in os.walk(folder):
        for file_name in names:
            if file_name.endswith(".xml"):
                path = os.path.join(directory, file_name)
                found.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    return sorted(found)


HEADER = """#pragma once
// The symbolic names of the program's resources and of the dialog controls and
// commands the code addresses. Generated by scripts/generate_resource_ids.py from
// the files under resources/; do not edit: add a name in the resource file.
#include <cstdint>

namespace res {
"""

TABLE = """#pragma once
// Every name of resource_ids.h with the kind of what it names and, for an
// item, the id of the dialog, menu or accelerator table holding it.
// Generated by scripts/generate_resource_ids.py; do not edit.
#include <cstdint>

#include "resources/resource_ids.h"

namespace res {

enum class Kind {
    String,
    Dialog,
    Menu,
    Accelerators,
    Icon,
    Cursor,
    Picture,
    Control,      // an item of a dialog
    MenuItem,     // a command of a menu
    Accelerator,  // a command of an accelerator table
};

struct NamedId {
    const char* name;
    Kind kind;
    std::uint32_t id;
    std::uint32_t owner;  // 0 for a resource
};

inline constexpr NamedId kNamedIds[] = {
"""


INDEX = """#pragma once
// Where each built-in resource is: the program reads a resource's element of
// its file (a <stringtable>, <dialog>, <menu>, ...) only when one of the
// resources in it is first asked for. Names are those of the files below
// resources/; the resources are sorted by kind and id.
// Generated by scripts/generate_resource_ids.py; do not edit.
#include <cstdint>

#include "resources/resource_id_table.h"

namespace res {

// A top-level element of a resource file, which reads as a document of its own.
struct ResourceElement {
    std::uint16_t file;  // in kResourceFiles
    std::uint32_t offset;  // of its start tag, in bytes
    std::uint32_t size;  // in bytes, to the end of its end tag
};

struct IndexedResource {
    Kind kind;
    std::uint16_t id;
    std::uint16_t element;  // in kResourceElements
};

"""

# The kinds of resources in the order of res::Kind.
KIND_ORDER = ["String", "Dialog", "Menu", "Accelerators", "Icon", "Cursor", "Picture"]


def index_text(index, elements):
    files = sorted({file_name for file_name, _, _ in elements})
    number = {file_name: position for position, file_name in enumerate(files)}
    lines = [INDEX, "inline constexpr const char* kResourceFiles[] = {\n"]
    lines.extend(f'    "{file_name}",\n' for file_name in files)
    lines.append("};\n\ninline constexpr ResourceElement kResourceElements[] = {\n")
    lines.extend(f"    {{{number[file_name]}, {offset}, {size}}},\n"
                 for file_name, offset, size in elements)
    lines.append("};\n\ninline constexpr IndexedResource kResourceIndex[] = {\n")
    for kind, value, element in sorted(index, key=lambda e: (KIND_ORDER.index(e[0]), e[1])):
        lines.append(f"    {{Kind::{kind}, {value}, {element}}},\n")
    lines.append("};\n\n}  // namespace res\n")
    return "".join(lines)


def header_text(entries):
    lines = [HEADER]
    source = None
    for file_name, name, _, value, _ in entries:
        if file_name != source:
            lines.append(f"\n// {file_name}\n")
            source = file_name
        lines.append(f"inline constexpr std::uint32_t {name} = {value};\n")
    lines.append("\n}  // namespace res\n")
    return "".join(lines)


def table_text(entries):
    lines = [TABLE]
    for _, name, kind, _, owner in entries:
        lines.append(f'    {{"{name}", Kind::{kind}, {name}, {owner}}},\n')
    lines.append("};\n\n}  // namespace res\n")
    return "".join(lines)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as file:
            if file.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder, output = sys.argv[1], sys.argv[2]
    collector = Collector()
    try:
        for source, path in resource_files(folder):
            collector.add_file(path, source)
    except ResourceError as error:
        collector.errors.append(str(error))
    if collector.errors:
        print("\n".join(collector.errors), file=sys.stderr)
        return 1
    write_if_changed(os.path.join(output, "resource_ids.h"), header_text(collector.entries))
    write_if_changed(os.path.join(output, "resource_id_table.h"), table_text(collector.entries))
    write_if_changed(os.path.join(output, "resource_index.h"), index_text(collector.index, collector.elements))
    return 0


if __name__ == "__main__":
    sys.exit(main())
