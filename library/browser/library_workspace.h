#pragma once
// What the library's panes ask of the main window: put a design or a glyph
// on the current page, open a project, place dropped thumbnails, the fonts
// it offers and keeps as favourites, and its online commands. The main
// window's own adapter sits beside it; tests record the calls.
#include <cstdint>
#include <string>
#include <vector>

class CQZ_FilePath;
class CQZ_MivoFileEntrySelection;
class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
struct FONT_INFO;

class CQZ_MivoLibraryWorkspace {
public:
    virtual ~CQZ_MivoLibraryWorkspace() = default;
    // PAGE_INSERT_FLAGS. Without PAGE_INSERT_COPY the page takes the object
    // when it answers true; otherwise the caller keeps it.
    virtual bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags) = 0;
    // A glyph as text on the page; the caller keeps the glyph.
    virtual bool AddGlyphToPage(CQZ_MivoObject* glyph) = 0;
    // A project file as a new document.
    virtual bool OpenProjectFile(const CQZ_FilePath& path) = 0;
    // The value content loads are made with.
    virtual void* GetContentContext() { return nullptr; }

    // Thumbnails dropped at a screen point: whether the mat view is there,
    // and the designs placed from there on (projects opened).
    virtual bool IsMatViewAt(int /*screenX*/, int /*screenY*/) { return false; }
    virtual bool InsertLibraryEntries(CQZ_MivoFileEntrySelection& /*selection*/, int /*screenX*/,
                                      int /*screenY*/) {
        return false;
    }

    // The fonts of a list (FONT_LIST_KIND), in order; not the caller's.
    virtual std::vector<FONT_INFO*> FontList(int /*listKind*/) { return {}; }
    // The favourite fonts change and the font controls follow.
    virtual void AddFavoriteFont(FONT_INFO* /*font*/) {}
    virtual void RemoveFavoriteFont(FONT_INFO* /*font*/) {}
    // Sets the font on the selected texts (flag 8: as one undo step).
    virtual void ApplyFontToSelection(FONT_INFO* /*font*/, int /*row*/, std::uint32_t /*flags*/) {}
    // The Load Font command.
    virtual void LoadFontFile() {}
    // The program's current text font, or null.
    virtual FONT_INFO* CurrentFont() { return nullptr; }

    // The online account: whether a user is signed in (and who), signing
    // in and out, the Sync Library dialog for the kinds and the download
    // manager's window.
    virtual bool IsSignedIn(std::u16string& /*user*/) { return false; }
    virtual void SignIn() {}
    virtual void SignOut() {}
    virtual void OpenSyncDialog(std::uint32_t /*kinds*/) {}
    virtual void ShowDownloadManager(std::uint32_t /*flags*/) {}
};

// The main window as the panes' workspace.
class CQZ_MivoWorkspaceLibraryTarget : public CQZ_MivoLibraryWorkspace {
public:
    explicit CQZ_MivoWorkspaceLibraryTarget(CQZ_MivoWorkspaceUI* window) : window(window) {}
    bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags) override;
    bool AddGlyphToPage(CQZ_MivoObject* glyph) override;
    bool OpenProjectFile(const CQZ_FilePath& path) override;
    // The content loaders take the main window as their context.
    void* GetContentContext() override { return window; }
    bool IsMatViewAt(int screenX, int screenY) override;
    bool InsertLibraryEntries(CQZ_MivoFileEntrySelection& selection, int screenX,
                              int screenY) override;
    std::vector<FONT_INFO*> FontList(int listKind) override;
    void AddFavoriteFont(FONT_INFO* font) override;
    void RemoveFavoriteFont(FONT_INFO* font) override;
    void ApplyFontToSelection(FONT_INFO* font, int row, std::uint32_t flags) override;
    void LoadFontFile() override;
    FONT_INFO* CurrentFont() override;
    bool IsSignedIn(std::u16string& user) override;
    void SignIn() override;
    void OpenSyncDialog(std::uint32_t kinds) override;
    void ShowDownloadManager(std::uint32_t flags) override;

private:
    CQZ_MivoWorkspaceUI* window;
};
