// The recent-projects file: "<recent_projects>" with one "<recent .../>" per
// entry, written through the XML writer (whole or not at all) and read
// through the document reader.
#include <cstring>

#include "foundation/files/cloud_drive_file_data.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"

namespace {

const char* KindCode(int kind) {
    switch (kind) {
    case FILE_LOCATION_DROPBOX: return "db";
    case FILE_LOCATION_GOOGLE_DRIVE: return "gd";
    case FILE_LOCATION_SKYDRIVE: return "sd";
    case FILE_LOCATION_MEMORY: return "uidoc";
    default: return "l";
    }
}

CQZ_DriveItemFileData* DriveItem(const CQZ_FilePath& entry) {
    if (entry.googleDrive) return entry.googleDrive;
    return entry.skyDrive;
}

void WriteEntry(CQZ_XmlWriter& writer, const CQZ_FilePath& entry) {
    const int kind = entry.GetLocationKind();
    writer << "<recent path=\"";
    writer.WriteEscapedWide(entry.GetPath().c_str());
    writer << "\" t=\"" << KindCode(kind);
    const bool cloud = kind == FILE_LOCATION_DROPBOX || kind == FILE_LOCATION_GOOGLE_DRIVE ||
                       kind == FILE_LOCATION_SKYDRIVE;
    if (cloud && entry.localCopy) {
        writer << "\" cp=\"";
        writer.WriteEscapedWide(entry.localCopy->GetPath().c_str());
    }
    if (kind == FILE_LOCATION_GOOGLE_DRIVE || kind == FILE_LOCATION_SKYDRIVE) {
        const CQZ_DriveItemFileData* data = DriveItem(entry);
        if (const CQZ_String* id = data->GetId()) {
            writer << "\" id=\"";
            writer.WriteEscaped(id->ToUtf8String().c_str(), true);
        }
        if (const CQZ_String* time = data->GetModifiedTime()) {
            writer << "\" mt=\"";
            writer.WriteEscaped(time->ToUtf8String().c_str(), true);
        }
        writer << "\" rv=\"";
        writer.AddInt32(data->revision);
    }
    writer << "\" />\n";
}

bool Attribute(const CQZ_XmlElement& element, const char* name, CQZ_XmlElement& value) {
    return element.GetAttribute(name, value);
}

void SetOwnedText(CQZ_String*& field, const CQZ_String& text) {
    delete field;
    field = new CQZ_String(text);
}

// One "recent" element as a reference.
void ReadEntry(const CQZ_XmlElement& element, CQZ_FilePath& entry) {
    CQZ_XmlElement value;
    if (Attribute(element, "path", value)) entry.SetPath(value.text.ToWString());
    CQZ_XmlElement kindValue;
    Attribute(element, "t", kindValue);
    const std::u16string kind = kindValue.text.ToWString();
    CQZ_XmlElement copy;
    const bool hasCopy = Attribute(element, "cp", copy);
    if (kind == u"uidoc") {
        if (Attribute(element, "bm", value)) {
            std::uint32_t size = 0;
            std::unique_ptr<std::uint8_t[]> bytes(value.GetBase64Data(size, false));
            entry.SetMemoryData(bytes.get(), size);
        }
        if (hasCopy) {
            entry.SetCloudKind(FILE_LOCATION_LOCAL, nullptr);  // no cloud data
            entry.localCopy = new CQZ_FilePath(copy.text.ToWString());
        }
    } else if (kind == u"db" || kind == u"gd" || kind == u"sd") {
        if (!hasCopy) return;  // without a local copy it stays a plain reference
        const int cloudKind = kind == u"db"   ? FILE_LOCATION_DROPBOX
                              : kind == u"gd" ? FILE_LOCATION_GOOGLE_DRIVE
                                              : FILE_LOCATION_SKYDRIVE;
        entry.SetCloudKind(cloudKind, copy.text.c_str());
        CQZ_CloudDriveFileData* data = entry.dropBox
                                           ? static_cast<CQZ_CloudDriveFileData*>(entry.dropBox)
                                           : static_cast<CQZ_CloudDriveFileData*>(DriveItem(entry));
        if (Attribute(element, "id", value)) data->SetId(value.text.c_str());
        if (Attribute(element, "mt", value)) data->SetModifiedTime(value.text.c_str());
        if (entry.dropBox) {
            if (Attribute(element, "rv", value)) SetOwnedText(entry.dropBox->revision, value.text);
            if (Attribute(element, "lw", value))
                SetOwnedText(entry.dropBox->secondText, value.text);
        } else if (Attribute(element, "rv", value)) {
            DriveItem(entry)->revision = value.GetInt(0);
        }
    }
    // "l" and any other kind: a plain reference.
}

bool HasName(const CQZ_XmlElement& element, const char16_t* name) {
    CQZ_String text;
    element.GetName(text);
    return text.view() == name;
}

// Calls `visit` for every "recent" child of every "recent_projects" child
// of the root, in document order.
template <typename Visit>
void ForEachRecentElement(const CQZ_XmlElement& root, Visit visit) {
    XML_CHILD_LIST groups;
    root.GetChildList(groups);
    CQZ_XmlElement group;
    for (std::uint32_t g = 0; groups.GetChild(g, group); ++g) {
        if (!HasName(group, u"recent_projects")) continue;
        XML_CHILD_LIST items;
        group.GetChildList(items);
        CQZ_XmlElement item;
        for (std::uint32_t i = 0; items.GetChild(i, item); ++i)
            if (HasName(item, u"recent")) visit(item);
    }
}

}  // namespace

bool CQZ_RecentProjectList::Save() const {
    XML_WRITE_OPTIONS options;
    options.relativePaths = 0;
    options.declaration = 0;
    options.header = 1;
    options.version = 1.0f;
    CQZ_XmlWriter writer;
    if (!writer.Open(RecentProjectsFilePath, &options, true)) return false;
    writer << "<recent_projects>\n";
    const int n = ShownCount();
    for (int i = Count() - 1; i >= Count() - n; --i) WriteEntry(writer, *entries[i]);
    writer << "</recent_projects>\n";
    return writer.Close();
}

bool CQZ_RecentProjectList::Load() {
    CQZ_XmlReader reader;
    if (!reader.OpenFile(RecentProjectsFilePath)) return false;
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) return false;
    // Each entry goes to the front, so only the file's last entries can end
    // up among those shown. The program writes at most the maximum; a file
    // with far more is read from its last kMaxLoadedEntries, which keeps
    // loading linear instead of moving the whole list once per entry.
    constexpr std::uint64_t kMaxLoadedEntries = 1000;
    std::uint64_t total = 0;
    ForEachRecentElement(root, [&total](const CQZ_XmlElement&) { ++total; });
    const std::uint64_t skip = total > kMaxLoadedEntries ? total - kMaxLoadedEntries : 0;
    std::uint64_t seen = 0;
    ForEachRecentElement(root, [&](const CQZ_XmlElement& item) {
        if (seen++ < skip) return;
        CQZ_FilePath entry;
        ReadEntry(item, entry);
        Add(entry);
    });
    return true;
}
