// What the main window does for the library window: the factory the library
// installs, making the window once the main window is on the screen,
// thumbnails dropped over the mat, the favourite fonts, a font for the
// selection and finished downloads.
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/glyph_attributes.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

LibraryWindowFactory& InstalledLibraryWindowFactory() {
    static LibraryWindowFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetLibraryWindowFactory(LibraryWindowFactory factory) { InstalledLibraryWindowFactory() = factory; }

bool LibraryWindowInstalled() { return InstalledLibraryWindowFactory() != nullptr; }

std::unique_ptr<CQZ_LibraryWindow> MakeLibraryWindow(CQZ_MivoWorkspaceUI& window) {
    const LibraryWindowFactory factory = InstalledLibraryWindowFactory();
    return factory != nullptr ? factory(window) : nullptr;
}

bool CQZ_MivoWorkspaceUI::InsertLibraryEntries(void* selection, int screenX, int screenY) {
    if (selection == nullptr) return false;
    CQZ_MivoControlMatUI* mat = GetMatView();
    double x = 0;
    double y = 0;
    if (mat == nullptr || !mat->ScreenToDocument(screenX, screenY, x, y)) return false;
    return OnDropLibraryItems(selection, x, y);
}

std::int32_t CQZ_MivoWorkspaceUI::AddFavoriteFont(const FONT_INFO* font) {
    if (documents == nullptr || font == nullptr) return -1;
    const std::int32_t index = FontCache().AddFavoriteFont(font);
    // The font controls show the list again.
    if (index >= 0) RefreshFontLists(font->kind, -1, true);
    return index;
}

std::int32_t CQZ_MivoWorkspaceUI::RemoveFavoriteFont(const FONT_INFO* font) {
    if (documents == nullptr || font == nullptr) return -1;
    const std::int32_t index = FontCache().RemoveFavoriteFont(font);
    if (index >= 0) RefreshFontLists(font->kind, -1, false);
    return index;
}

void CQZ_MivoWorkspaceUI::ApplyFontToSelection(const FONT_INFO* font, std::int32_t row,
                                               std::uint32_t flags) {
    SelectFont(font, row, flags);
}

void CQZ_MivoWorkspaceUI::LoadFontFile() { RunLoadFontDialog(); }

bool CQZ_MivoWorkspaceUI::OnFileDownloaded(const CQZ_FilePath&, std::uint32_t) { return false; }

bool CQZ_MivoWorkspaceDialog::OnFileDownloaded(const CQZ_FilePath& path, std::uint32_t flags) {
    CreateLibraryWindow();
    return library != nullptr && library->DownloadFinished(path, flags);
}

bool CQZ_MivoWorkspaceDialog::LibraryWindowPending() const {
    return !libraryWindowTried && library == nullptr && LibraryWindowInstalled();
}

bool CQZ_MivoWorkspaceDialog::LibraryWindowShown() const {
    if (LibraryWindowPending()) return libraryShownPending;
    HWND shown = libraryWindow != nullptr ? libraryWindow->GetHwnd() : nullptr;
    return shown != nullptr && IsWindowVisible(shown);
}

void CQZ_MivoWorkspaceDialog::CreateLibraryWindow() {
    if (library || libraryWindowTried) return;
    libraryWindowTried = true;
    library = MakeLibraryWindow(*this);
    if (library == nullptr) return;
    // Its dialog gives its first control the keyboard, which would take the
    // activation and the keyboard from the main window in use.
    const HWND focus = GetFocus();
    const bool made = library->Create(*this);
    if (focus != nullptr && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
    // A window that cannot be made leaves the main window without one.
    if (!made) {
        library.reset();
        return;
    }
    libraryWindow = library->Dialog();
    if (libraryPlacementPending) {
        libraryPlacementPending = false;
        PlaceLibraryWindow(libraryRectPending, libraryShownPending);
    }
    // The font chosen meanwhile is the one the default attributes hold.
    if (libraryFontPending) {
        libraryFontPending = false;
        library->ShowFont(&DefaultGlyphAttributes().font, libraryFontIndexPending);
    }
}

void CQZ_MivoWorkspaceDialog::SelectFont(const FONT_INFO* font, std::int32_t index,
                                         std::uint32_t flags) {
    CQZ_MivoWorkspaceUI::SelectFont(font, index, flags);
    if (font == nullptr) return;
    if (library) {
        library->ShowFont(font, index);
    } else if (LibraryWindowPending()) {
        libraryFontPending = true;
        libraryFontIndexPending = index;
    }
}
