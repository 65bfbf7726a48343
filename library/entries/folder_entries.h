#pragma once
// The folder entries of a library tree: a manager's root, disk folders and
// search results, the program's and the user's named libraries, the
// favourites (which only refer to entries of the tree), shortcuts (symbolic
// links to folders, titled after the link itself) and font families. The
// bundle folders live with the design and mat-template entries.
#include <cstdint>

#include "library/entries/file_entry.h"

struct FONT_INFO;

class CQZ_MivoFileEntryRoot : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntryRoot() { kind = MIVO_ENTRY_ROOT; }
};

class CQZ_MivoFileEntryFolder : public CQZ_MivoFileEntry {
public:
    // Name and title from the text when one is given.
    explicit CQZ_MivoFileEntryFolder(const char16_t* text = nullptr);

    bool SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) override;
    // Unloads the direct file children (not the sub-folders).
    bool UnloadContent() override;
    bool IsVirtualFolder() override;

protected:
    CQZ_MivoFileEntryFolder(std::int32_t folderKind, const char16_t* text);
};

// A folder that lists entries owned by other folders.
class CQZ_MivoFileEntryFolderFavorites : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderFavorites();
    ~CQZ_MivoFileEntryFolderFavorites() override;
    // Files are only forgotten; sub-folders are its own and are destroyed.
    void ClearChildren(std::uint32_t flags) override;
};

class CQZ_MivoFileEntryFolderMivoLibrary : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMivoLibrary()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_MIVO_LIBRARY, u"MIVO Library") {}
};

class CQZ_MivoFileEntryFolderMyLibrary : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMyLibrary()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_MY_LIBRARY, u"My Library") {}
};

// The folder that downloaded designs are filed into: kept like "My
// Library" (files come in, the folder itself is neither deleted nor renamed).
class CQZ_MivoFileEntryFolderDesignDownloads : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderDesignDownloads()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_MY_LIBRARY, u"Design Downloads") {}
};

class CQZ_MivoFileEntryFolderTest : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderTest() : CQZ_MivoFileEntryFolder(MIVO_FOLDER_TEST, u"** Testing **") {}
};

class CQZ_MivoFileEntryFolderMyPatterns : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMyPatterns()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_MY_PATTERNS, u"My Patterns") {}
};

class CQZ_MivoFileEntryFolderMyCanvas : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMyCanvas()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_MY_CANVAS, u"My Mat Templates") {}
};

// A folder reached through a symbolic link. Its path is the link's target,
// its title the link's own name.
class CQZ_MivoFileEntryFolderShortcut : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderShortcut() : CQZ_MivoFileEntryFolder(MIVO_FOLDER_SHORTCUT, nullptr) {}
    // False when the link does not resolve.
    bool SetPath(const CQZ_FilePath& linkPath, std::uint32_t flags) override;

    CQZ_FilePath link;
};

// One font family of the fonts library.
class CQZ_MivoFileEntryFolderFont : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderFont() : CQZ_MivoFileEntryFolder(MIVO_FOLDER_FONT, nullptr) {}
    ~CQZ_MivoFileEntryFolderFont() override;

    bool UnloadContent() override;
    std::int32_t GetContentId() override;
    // A white bitmap with the font sample drawn in, owned by the caller.
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;

    // Not owned. False for null.
    bool SetFont(FONT_INFO* newFont, int ignored);
    bool EnsurePreview(void* contentContext, bool useFontRanges);
    // The family comes from downloaded content.
    bool IsContentFont() const;
    // This class draws no sample.
    virtual bool DrawFontSample(DRAW_SURFACE* surface, const platform::RECT& rectangle);

    FONT_INFO* font = nullptr;
    std::uint8_t previewMade = 0;

private:
    std::int32_t contentId_ = 0;  // read from the font's container once it is set
};
