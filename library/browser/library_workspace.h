#pragma once
// What the library's thumbnail panes ask of the main window: put a design or
// a glyph on the current page and open a project. The main window's own
// adapter sits beside it; tests record the calls.
#include <cstdint>

class CQZ_FilePath;
class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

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

private:
    CQZ_MivoWorkspaceUI* window;
};
