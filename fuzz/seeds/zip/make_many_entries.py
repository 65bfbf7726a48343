#!/usr/bin/env python3
"""Writes many_entries.zip beside this script: 65,535 empty entries in a
hundred folders (some 6 MB, which is why it is made, not kept), the archive
whose unpacking once took half a minute. Run it before fuzzing the zip
target; the file is ignored by git."""
import os
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
with zipfile.ZipFile(os.path.join(here, "many_entries.zip"), "w") as archive:
    for i in range(65535):
        archive.writestr(zipfile.ZipInfo("d%d/f%d.txt" % (i % 100, i), (1980, 1, 1, 0, 0, 0)), b"")
