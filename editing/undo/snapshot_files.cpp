// The shared opening of undo and auto-save files.
#include "editing/undo/snapshot_files.h"

#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_reader.h"
#include "platform/files/file_system.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/base/mesk.h"
#include "projectfile/base/mesk_xml_writer.h"

// An empty folder gives an empty path, which OpenSnapshotWriter and OpenSnapshotFile both refuse,
// so callers can pass the result on unchecked.
CQZ_FilePath SnapshotFileIn(const CQZ_FilePath& folder, const std::string& name) {
    CQZ_FilePath path;
    if (folder.IsEmpty()) return path;
    const std::u16string wide = CQZ_String::FromUtf8(name).ToWString();
    BuildFilePathInFolder(path, wide.c_str(), folder);
    return path;
}

void PrepareSnapshotMesk(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document) {
    mesk.context.document = document;
    // Both flag words are assigned, not added to, so a caller that wants a further flag has to add
    // it after this call, as ReplacePageFromXml does.
    mesk.context.writeFlags = MESK_CONTEXT_WRITE_SINGLE_PAGE | MESK_CONTEXT_WRITE_REFERENCES;
    mesk.context.readFlags = MESK_CONTEXT_READ_SNAPSHOT;
    // A snapshot is the program's own copy: its score lines were score lines
    // when written and are not converted again.
    mesk.context.scoreConversion = false;
}

bool OpenSnapshotWriter(CQZ_XmlWriter& writer, const CQZ_FilePath& path) {
    if (path.IsEmpty()) return false;
    XML_WRITE_OPTIONS options;
    options.declaration = 0;
    options.header = 1;
    return writer.Open(path, &options, true);
}

bool FindChildElement(const CQZ_XmlElement& element, const char16_t* wanted,
                      CQZ_XmlElement& found) {
    bool seen = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // The walk goes through all children; `seen` keeps the first match and makes later ones
        // count for nothing. Without a match `found` stays as the caller passed it.
        if (seen || name != wanted) return;
        found = child;
        seen = true;
    });
    return seen;
}

bool OpenSnapshotFile(const CQZ_FilePath& path, CQZ_XmlReader& reader, const char16_t* wanted,
                      CQZ_XmlElement& element) {
    // The link test stands before OpenFile, so a link is turned down before the reader touches it.
    if (path.IsEmpty() || platform::IsSymbolicLink(path.GetPathUtf8())) return false;
    CQZ_XmlElement wrapper;
    return reader.OpenFile(path) && reader.GetRootElement(wrapper) &&
           FindChildElement(wrapper, wanted, element);
}
