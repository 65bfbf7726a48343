#pragma once
// CQZ_MivoFileEntry: one node of a library tree. A library manager's root
// holds folders (disk folders, shortcuts, favourites, bundle files, font
// families) and file entries (designs, mat templates, patterns, projects,
// SVG files). Each folder owns its children, except where the favourites
// folder or a search-results folder only refer to entries of another tree.
// The content-carrying file entries live beside this file.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

struct DRAW_SURFACE;
class CQZ_MivoObject;
class CQZ_MivoFileEntry;

// Entry kinds.
enum MIVO_ENTRY_KIND : std::int32_t {
    MIVO_ENTRY_DESTROYED = 0,
    MIVO_ENTRY_ROOT = 1,
    MIVO_ENTRY_FOLDER = 2,
    MIVO_ENTRY_SVG = 3,
    MIVO_ENTRY_PROJECT = 4,
    MIVO_ENTRY_DESIGN = 5,
    MIVO_ENTRY_PATTERN_IMAGE = 10,
    MIVO_ENTRY_PATTERN_CONTAINER = 11,
    MIVO_ENTRY_MAT_TEMPLATE = 12,
};

// Folder sub-kinds. 5 to 8, 20 and 21 have no class of their own; the rules
// below still treat them as the index and the favourites lists expect.
enum MIVO_FOLDER_KIND : std::int32_t {
    MIVO_FOLDER_PLAIN = 0,
    MIVO_FOLDER_MIVO_LIBRARY = 1,
    MIVO_FOLDER_MY_LIBRARY = 2,
    MIVO_FOLDER_FAVORITES = 4,
    MIVO_FOLDER_VIRTUAL_5 = 5,
    MIVO_FOLDER_LINKED_6 = 6,
    MIVO_FOLDER_LINKED_7 = 7,
    MIVO_FOLDER_VIRTUAL_8 = 8,
    MIVO_FOLDER_TEST = 10,
    MIVO_FOLDER_SHORTCUT = 11,
    MIVO_FOLDER_BUNDLE = 12,
    MIVO_FOLDER_FONT = 14,
    MIVO_FOLDER_MY_PATTERNS = 15,
    MIVO_FOLDER_MY_CANVAS = 17,
    MIVO_FOLDER_BUNDLE_CANVAS = 19,
    MIVO_FOLDER_BUNDLE_20 = 20,
    MIVO_FOLDER_BUNDLE_21 = 21,
};

// AddChild flags.
enum : std::uint32_t {
    ENTRY_ADD_KEEP_PARENT = 1,     // the entry's parent link stays as it is
    ENTRY_ADD_TITLE_ORDER = 2,     // inserted before the first greater title
};
// RemoveChild flags.
enum : std::uint32_t { ENTRY_REMOVE_KEEP_PARENT = 1 };
// ClearChildren flags.
enum : std::uint32_t {
    ENTRY_CLEAR_FILES = 1,
    ENTRY_CLEAR_FOLDERS = 2,
    ENTRY_CLEAR_KEEP_ENTRIES = 0x100,  // empty the lists, destroy nothing
};
// Drawing flags.
enum : std::uint32_t { ENTRY_DRAW_FLIP = 1 };

// Bundle folder sub-kinds, as the index and the favourites lists see them.
bool IsBundleFolderKind(std::int32_t subKind);
// Sub-kinds that path lookups pass over.
bool IsLookupSkippedFolderKind(std::int32_t subKind);

// Who makes the entry for a file that a tree does not hold yet: the library
// managers.
class CQZ_MivoFileEntryFactory {
public:
    virtual ~CQZ_MivoFileEntryFactory() = default;
    // A new detached entry for the file, or null.
    virtual CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int flags,
                                                  int options) = 0;
};

// The date text of today, "yyyy-mm-dd" in local time.
CQZ_String TodayDateText();

class CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntry();
    virtual ~CQZ_MivoFileEntry();
    CQZ_MivoFileEntry(const CQZ_MivoFileEntry&) = delete;
    CQZ_MivoFileEntry& operator=(const CQZ_MivoFileEntry&) = delete;

    virtual bool SetPath(const CQZ_FilePath& newPath, std::uint32_t flags);
    virtual bool SaveMetadata(const CQZ_FilePath& target);
    virtual bool CopyFrom(CQZ_MivoFileEntry* other, void* contentContext);
    virtual bool IsContentLoaded();
    virtual bool LoadContent(void* contentContext);
    virtual bool UnloadContent();
    virtual bool IsVirtualFolder();
    virtual std::int32_t GetContentId();
    virtual bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                               std::uint32_t flags);
    virtual bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                             std::uint32_t flags);
    virtual bool AddChild(CQZ_MivoFileEntry* entry, std::uint32_t flags);
    virtual bool RemoveChild(CQZ_MivoFileEntry* entry, std::uint32_t flags);
    virtual void ClearChildren(std::uint32_t flags);
    // A bitmap the caller owns, or null.
    virtual platform::HBITMAP GetPreviewBitmap(int width, int height);
    virtual bool HasExtraContents();
    virtual bool HasInstructions();
    virtual bool ExtractInstructions(const CQZ_FilePath& targetFolder);
    // The loaded content (still the entry's), loading it first when a
    // context is given; null when there is none.
    virtual CQZ_MivoObject* GetContent(void* contentContext);

    void ClearKeywords();
    // Takes the text; false, and nothing kept, for null or empty.
    bool AddKeyword(CQZ_String* keyword);
    void JoinKeywords(CQZ_String& out) const;
    void GetIndexFolderText(CQZ_String& out) const;
    CQZ_MivoFileEntry* GetTopParent();
    bool DetachFromParent();
    CQZ_MivoFileEntry* FindFileByTitle(const CQZ_String& wanted) const;
    CQZ_MivoFileEntry* FindFolderByPath(const CQZ_FilePath& wanted) const;
    CQZ_MivoFileEntry* FindFileByPath(const CQZ_FilePath& wanted) const;
    CQZ_MivoFileEntry* FindChildFolderByPathText(const std::u16string& wanted) const;
    CQZ_MivoFileEntry* FindOrCreateEntryForPath(const CQZ_FilePath& file, const CQZ_String* title,
                                                CQZ_MivoFileEntryFactory* manager,
                                                std::uint32_t createFlags);

    const std::vector<std::unique_ptr<CQZ_String>>& Keywords() const { return keywords; }
    const std::vector<CQZ_MivoFileEntry*>& Files() const { return files; }
    const std::vector<CQZ_MivoFileEntry*>& Folders() const { return folders; }
    CQZ_MivoFileEntry* Parent() const { return parent; }

    // Fields, in the record's order.
    std::vector<std::unique_ptr<CQZ_String>> keywords;
    CQZ_String name;
    CQZ_FilePath path;
    std::int32_t kind = MIVO_ENTRY_ROOT;
    std::int32_t subKind = 0;
    CQZ_String title;
    CQZ_String artist;
    CQZ_String category;
    CQZ_String date;
    CQZ_String extension;
    CQZ_String description;

protected:
    // What the base's SetPath does, for subclasses that replace it.
    bool SetPathBase(const CQZ_FilePath& newPath);
    // Destroys (or, with keep, only forgets) the entries of the lists.
    void ClearLists(std::uint32_t flags);
    // Copies a container header's texts and non-empty keywords.
    void TakeHeaderTexts(const CQZ_String& headerTitle, const CQZ_String& headerArtist,
                         const CQZ_String& headerCategory, const CQZ_String& headerDescription,
                         const std::vector<CQZ_String>& headerKeywords);

    std::vector<CQZ_MivoFileEntry*> files;    // owned unless the folder says otherwise
    std::vector<CQZ_MivoFileEntry*> folders;  // owned unless the folder says otherwise
    CQZ_MivoFileEntry* parent = nullptr;      // not owned

public:
    std::int32_t loadStatus = 0;
    std::uint8_t locked = 0;
    std::uint8_t placeholder = 0;
};

// The selected entries of a thumbnail view, by thumbnail index; the entries
// are not owned.
class CQZ_MivoFileEntrySelection {
public:
    CQZ_MivoFileEntrySelection() = default;
    virtual ~CQZ_MivoFileEntrySelection() { Clear(); }

    bool Add(int index, CQZ_MivoFileEntry* entry);
    CQZ_MivoFileEntry* GetEntry(int index) const;
    void Clear() {
        entries.clear();
        anchor = -1;
    }

    std::int32_t anchor = -1;
    std::map<std::int32_t, CQZ_MivoFileEntry*> entries;
};
