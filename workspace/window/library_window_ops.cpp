// What the main window does for the library window: the factory the library
// installs, making the window at start-up, thumbnails dropped over the mat,
// the favourite fonts, a font for the selection and finished downloads.
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_dialog.h"

namespace {

LibraryWindowFactory& InstalledLibraryWindowFactory() {
    static LibraryWindowFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetLibraryWindowFactory(LibraryWindowFactory factory) { InstalledLibraryWindowFactory() = factory; }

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
    return library != nullptr && library->DownloadFinished(path, flags);
}

void CQZ_MivoWorkspaceDialog::CreateLibraryWindow() {
    if (library) return;
    library = MakeLibraryWindow(*this);
    if (library == nullptr) return;
    // A window that cannot be made leaves the main window without one.
    if (!library->Create(*this)) {
        library.reset();
        return;
    }
    libraryWindow = library->Dialog();
}

void CQZ_MivoWorkspaceDialog::SelectFont(const FONT_INFO* font, std::int32_t index,
                                         std::uint32_t flags) {
    CQZ_MivoWorkspaceUI::SelectFont(font, index, flags);
    if (font != nullptr && library) library->ShowFont(font, index);
}
