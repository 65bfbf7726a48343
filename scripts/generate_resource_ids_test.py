#!/usr/bin/env python3
"""Tests of generate_resource_ids.py: the headers it writes from good files,
and the file:line message and failure for each kind of mistake."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generate_resource_ids.py")

GOOD = {
    "app/strings.xml": """<resources><stringtable>
  <string id="133" name="IDS_ERROR">Error</string>
  <string id="20" name="IDS_NONE">None</string>
</stringtable></resources>""",
    "ui/wait.xml": """<resources>
  <dialog id="0x39E" name="IDD_WAIT">
    <rows><label id="2215" name="IDC_WAIT_TEXT"/><button id="2" text="Cancel"/></rows>
  </dialog>
  <menu id="657" name="IDR_MAIN">
    <popup text="File"><item id="32778" name="ID_FILE_NEW" text="New"/></popup>
  </menu>
  <accelerators id="128" name="IDR_KEYS"><accel key="N" id="32778"/></accelerators>
  <icon id="5" name="IDI_CUTTER" file="icons/cutter.png"/>
</resources>""",
}


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            path = os.path.join(folder, "resources", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
        output = os.path.join(folder, "generated")
        result = subprocess.run(
            [sys.executable, SCRIPT, os.path.join(folder, "resources"), output],
            capture_output=True, text=True, check=False)
        headers = {}
        for name in ("resource_ids.h", "resource_id_table.h", "resource_index.h"):
            path = os.path.join(output, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as file:
                    headers[name] = file.read()
        return result, headers


class GenerateResourceIds(unittest.TestCase):
    def test_each_name_becomes_a_constant(self):
        result, headers = run(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        ids = headers["resource_ids.h"]
        for line in ("IDS_ERROR = 133;", "IDD_WAIT = 926;", "IDC_WAIT_TEXT = 2215;",
                     "IDR_MAIN = 657;", "ID_FILE_NEW = 32778;", "IDR_KEYS = 128;",
                     "IDI_CUTTER = 5;"):
            self.assertIn("inline constexpr std::uint32_t " + line, ids)
        table = headers["resource_id_table.h"]
        self.assertIn('{"IDC_WAIT_TEXT", Kind::Control, IDC_WAIT_TEXT, IDD_WAIT}', table)
        self.assertIn('{"ID_FILE_NEW", Kind::MenuItem, ID_FILE_NEW, IDR_MAIN}', table)
        self.assertIn('{"IDI_CUTTER", Kind::Icon, IDI_CUTTER, 0}', table)

    def test_index_gives_where_each_resource_is(self):
        result, headers = run(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        index = headers["resource_index.h"]
        self.assertIn('kResourceFiles[] = {\n    "app/strings.xml",\n    "ui/wait.xml",\n};', index)
        # Each element holding resources, as its file's bytes from its start
        # tag to its end.
        elements = [tuple(int(n) for n in line.strip(" {},").split(", "))
                    for line in index.split("kResourceElements[] = {\n")[1]
                    .split("};")[0].splitlines()]
        texts = [GOOD[["app/strings.xml", "ui/wait.xml"][file]][offset:offset + size]
                 for file, offset, size in elements]
        self.assertEqual([text[:text.index(" ")] for text in texts],
                         ["<stringtable>\n", "<dialog", "<menu", "<accelerators", "<icon"])
        self.assertTrue(texts[0].endswith("</stringtable>"))
        self.assertTrue(texts[1].endswith("</dialog>"))
        self.assertEqual(texts[4], '<icon id="5" name="IDI_CUTTER" file="icons/cutter.png"/>')
        # Sorted by kind (the order of res::Kind), then by id; a string's
        # element is its table.
        entries = [line.strip() for line in index.splitlines() if line.startswith("    {Kind::")]
        self.assertEqual(entries, [
            "{Kind::String, 20, 0},", "{Kind::String, 133, 0},", "{Kind::Dialog, 926, 1},",
            "{Kind::Menu, 657, 2},", "{Kind::Accelerators, 128, 3},", "{Kind::Icon, 5, 4},"])

    def test_a_quoted_angle_bracket_stays_inside_the_element(self):
        icon = '<icon id="5" name="IDI_A" file="a.png" alt="a>b"/>'
        text = f"<resources>\n  <other/>\n  {icon}\n</resources>"
        result, headers = run({"a.xml": text})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"{{0, {text.index(icon)}, {len(icon)}}}", headers["resource_index.h"])

    def test_mistakes_fail_with_the_place(self):
        cases = [
            ("name twice",
             {"a.xml": '<resources><icon id="1" name="IDI_A" file="a.png"/></resources>',
              "b.xml": '<resources><icon id="2" name="IDI_A" file="b.png"/></resources>'},
             "b.xml:1: name IDI_A given twice (first at"),
            ("id twice across files",
             {"a.xml": '<resources><dialog id="7" name="IDD_A"/></resources>',
              "b.xml": '<resources>\n<dialog id="7" name="IDD_B"/></resources>'},
             "b.xml:2: dialog id 7 given twice (first at"),
            ("no name",
             {"a.xml": '<resources><stringtable><string id="3">x</string></stringtable>'
                       '</resources>'},
             "a.xml:1: string 3 has no name"),
            ("not an identifier", {"a.xml": '<resources><dialog id="7" name="idd-a"/></resources>'},
             'a.xml:1: name "idd-a" is not an upper-case identifier'),
            ("bad id", {"a.xml": '<resources><dialog id="70000" name="IDD_A"/></resources>'},
             "a.xml:1: <dialog> without a valid id"),
            ("item id named twice",
             {"a.xml": '<resources><dialog id="7" name="IDD_A">\n<label id="9" name="IDC_X"/>\n'
                       '<label id="9" name="IDC_Y"/></dialog></resources>'},
             "a.xml:3: IDD_A names item 9 twice (first at"),
            ("named item without id",
             {"a.xml": '<resources><dialog id="7" name="IDD_A"><label name="IDC_X"/></dialog>'
                       '</resources>'},
             "a.xml:1: named <label> without a valid id"),
            ("broken XML", {"a.xml": "<resources><dialog"}, "a.xml:1: not well-formed XML"),
            ("declared in another encoding",
             {"a.xml": '<?xml version="1.0" encoding="ISO-8859-1"?>\n<resources/>'},
             "a.xml:1: resource files are UTF-8"),
        ]
        for title, files, message in cases:
            with self.subTest(title):
                result, headers = run(files)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(headers, {})


if __name__ == "__main__":
    unittest.main()
