#pragma once
// The five library managers: designs, fonts, projects, patterns and mat
// templates, each over its own folders and index.
#include "library/managers/library_manager.h"
#include "model/document/mats_database.h"

class CQZ_MivoMyLibraryManager_MyLibrary : public CQZ_MivoMyLibraryManager {
public:
    explicit CQZ_MivoMyLibraryManager_MyLibrary(CQZ_MivoWorkspaceUI* owner)
        : CQZ_MivoMyLibraryManager(owner) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_DESIGNS; }
    bool Open() override;
    bool RescanLibrary() override;
    bool IndexFolder(const CQZ_FilePath& folder, bool recursive) override;
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int reserved,
                                          int flags) override;
    bool RemoveEntry(CQZ_MivoFileEntry* entry) override;

    bool BuildTree();
    // The program's own designs, with the "Basic Shapes" bundle noted.
    bool LoadProductLibrary();
    bool LoadFavoritesFolder();
    bool LoadRecentDownloadsFolder();
    bool LoadTestFolder();
    // Loads the folder's files; a bundle titled bundleTitle goes to the slot.
    bool LoadFolderFiles(const CQZ_FilePath& folder, CQZ_MivoFileEntry* folderEntry,
                         const char16_t* bundleTitle = nullptr,
                         CQZ_MivoFileEntry** bundleSlot = nullptr);

    CQZ_MivoFileEntry* basicShapes = nullptr;
    CQZ_MivoFileEntryFolderFavorites* favorites = nullptr;
    CQZ_MivoFileEntryFolderMivoLibrary* productLibrary = nullptr;
    CQZ_MivoFileEntryFolderMyLibrary* userFolder = nullptr;
    CQZ_MivoFileEntry* further[3] = {};
    CQZ_MivoFileEntry* recentDownloads = nullptr;
    CQZ_MivoFileEntryFolderTest* testFolder = nullptr;
    CQZ_MivoFileEntry* furtherLast = nullptr;
    LIBRARY_LIST_INDEX favoritesList{u"Library"};
    LIBRARY_LIST_INDEX recentList{u"Library"};

protected:
    void NoteLoadedEntry(CQZ_MivoFileEntry* entry) override;

private:
    bool IndexFolderOnce(const CQZ_FilePath& folder, bool recursive,
                         std::set<std::pair<dev_t, ino_t>>& visited);
    const char16_t* wantedBundle_ = nullptr;
    CQZ_MivoFileEntry** bundleSlot_ = nullptr;
};

class CQZ_MivoMyLibraryManager_Fonts : public CQZ_MivoMyLibraryManager {
public:
    explicit CQZ_MivoMyLibraryManager_Fonts(CQZ_MivoWorkspaceUI* owner)
        : CQZ_MivoMyLibraryManager(owner) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_FONTS; }
    bool Open() override;
    bool LoadSystemFonts();

    CQZ_MivoFileEntryFolder* systemFonts = nullptr;
};

class CQZ_MivoMyLibraryManager_Projects : public CQZ_MivoMyLibraryManager {
public:
    explicit CQZ_MivoMyLibraryManager_Projects(CQZ_MivoWorkspaceUI* owner)
        : CQZ_MivoMyLibraryManager(owner) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_PROJECTS; }
    bool Open() override;
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int reserved,
                                          int flags) override;
    // 2: load the user folder's files at once; 8: fill a new favourites folder.
    bool BuildTree(std::uint32_t flags);
    bool LoadFavoritesFolder();
    bool LoadRecentDownloadsFolder();

    CQZ_MivoFileEntryFolderFavorites* favorites = nullptr;
    CQZ_MivoFileEntryFolderMyLibrary* userFolder = nullptr;
    CQZ_MivoFileEntry* further = nullptr;
    CQZ_MivoFileEntry* recentDownloads = nullptr;
    CQZ_MivoFileEntry* furtherLast = nullptr;
    LIBRARY_LIST_INDEX favoritesList{u"Projects"};
    LIBRARY_LIST_INDEX recentList{u"Projects"};
};

class CQZ_MivoMyLibraryManager_Patterns : public CQZ_MivoMyLibraryManager {
public:
    explicit CQZ_MivoMyLibraryManager_Patterns(CQZ_MivoWorkspaceUI* owner)
        : CQZ_MivoMyLibraryManager(owner) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_PATTERNS; }
    bool Open() override;
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int reserved,
                                          int flags) override;
    bool BuildTree();
    bool LoadProductLibrary();
    bool LoadFavoritesFolder();
    bool LoadRecentDownloadsFolder();
    bool LoadTestFolder();

    CQZ_MivoFileEntryFolderFavorites* favorites = nullptr;
    CQZ_MivoFileEntryFolderMivoLibrary* productLibrary = nullptr;
    CQZ_MivoFileEntryFolderMyPatterns* userFolder = nullptr;
    CQZ_MivoFileEntry* further = nullptr;
    CQZ_MivoFileEntry* recentDownloads = nullptr;
    CQZ_MivoFileEntryFolderTest* testFolder = nullptr;
    LIBRARY_LIST_INDEX favoritesList{u"Patterns"};
    LIBRARY_LIST_INDEX recentList{u"Patterns"};

protected:
    bool LogsFoundFiles() const override { return true; }
};

class CQZ_MivoMyLibraryManager_Canvas : public CQZ_MivoMyLibraryManager {
public:
    explicit CQZ_MivoMyLibraryManager_Canvas(CQZ_MivoWorkspaceUI* owner)
        : CQZ_MivoMyLibraryManager(owner) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_MAT_TEMPLATES; }
    bool Open() override;
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int reserved,
                                          int flags) override;
    bool BuildTree();
    bool LoadProductLibrary();
    bool LoadFavoritesFolder();

    CQZ_MivoFileEntryFolderFavorites* favorites = nullptr;
    CQZ_MivoFileEntryFolderMivoLibrary* productLibrary = nullptr;
    CQZ_MivoFileEntryFolderMyCanvas* userFolder = nullptr;
    CQZ_MivoFileEntry* further[3] = {};
    LIBRARY_LIST_INDEX favoritesList{u"MatTemplate"};
    std::unique_ptr<MATS_DATABASE> matDatabase = std::make_unique<MATS_DATABASE>();

protected:
    bool LogsFoundFiles() const override { return true; }
};

// Whether the file's extension (after the last dot) is the given one,
// without regard to case.
bool HasExtension(const CQZ_FilePath& path, std::u16string_view extension);
