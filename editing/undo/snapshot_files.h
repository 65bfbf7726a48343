#pragma once
// What the undo files and the auto-save snapshots share: the version-5
// project classes in snapshot mode, the opening of their files for writing
// (the "xml" wrapper, written atomically) and for reading (plain files only,
// never a link), and paths in their folders.
#include <string>

#include "foundation/files/file_path.h"

class CQZ_MivoMesk;
class CQZ_XmlReader;
class CQZ_XmlWriter;
struct CQZ_XmlElement;
struct PROJECT_DOCUMENT;

// The name in the folder; empty when the folder is.
CQZ_FilePath SnapshotFileIn(const CQZ_FilePath& folder, const std::string& name);
// Pictures named by their work files, read back as a snapshot: what was
// written comes back unchanged (no score-to-cut conversion).
void PrepareSnapshotMesk(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document);
bool OpenSnapshotWriter(CQZ_XmlWriter& writer, const CQZ_FilePath& path);
// The first child element with the name; false when none.
bool FindChildElement(const CQZ_XmlElement& element, const char16_t* wanted, CQZ_XmlElement& found);
// The first child named `wanted` of the file's wrapper element; false when
// the file is a link, cannot be read or has none.
bool OpenSnapshotFile(const CQZ_FilePath& path, CQZ_XmlReader& reader, const char16_t* wanted,
                      CQZ_XmlElement& element);
