/*
 * Passes the library panes' requests on to the main window and turns its answers into plain
 * results for the panes. The window pointer is tested before each use, so an adapter without a
 * window answers false, returns an empty list or does nothing. CurrentFont is the one call here
 * that needs no window: it hands out the font inside the program-wide glyph defaults. Objects and
 * fonts travel as bare pointers, and nothing here frees them.
 */
#include "library/browser/library_workspace.h"

#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceLibraryTarget::AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags) {
    return window != nullptr && object != nullptr && window->AddObjectToPage(object, flags, 0, 0);
}

bool CQZ_MivoWorkspaceLibraryTarget::AddGlyphToPage(CQZ_MivoObject* glyph) {
    // The cast gives null for a null pointer as well as for an object that is not a glyph, so one
    // test below refuses both.
    auto* character = dynamic_cast<CQZ_MivoObjectGlyph*>(glyph);
    return window != nullptr && character != nullptr && window->InsertGlyphObject(*character);
}

bool CQZ_MivoWorkspaceLibraryTarget::OpenProjectFile(const CQZ_FilePath& path) {
    return window != nullptr && window->OpenProjectFile(path, 0);
}

bool CQZ_MivoWorkspaceLibraryTarget::IsMatViewAt(int screenX, int screenY) {
    CQZ_MivoControlMatUI* mat = window != nullptr ? window->GetMatView() : nullptr;
    if (mat == nullptr || mat->window == nullptr) return false;
    // The drag picture follows the cursor, so the window under the point is
    // that picture: the mat's own rectangle on the screen decides.
    if (platform::IsWindowVisible(mat->window) == 0) return false;
    platform::RECT r{};
    platform::GetWindowRect(mat->window, &r);
    // Left and top belong to the mat, right and bottom do not: a mat from 100 to 500 takes x = 100
    // and x = 499 but not 500.
    return screenX >= r.left && screenX < r.right && screenY >= r.top && screenY < r.bottom;
}

bool CQZ_MivoWorkspaceLibraryTarget::InsertLibraryEntries(CQZ_MivoFileEntrySelection& selection,
                                                          int screenX, int screenY) {
    return window != nullptr && window->InsertLibraryEntries(&selection, screenX, screenY);
}

std::vector<FONT_INFO*> CQZ_MivoWorkspaceLibraryTarget::FontList(int listKind) {
    std::vector<FONT_INFO*> fonts;
    if (window == nullptr || window->documents == nullptr) return fonts;
    FONT_CACHE& cache = window->FontCache();
    // A kind without a case of its own keeps this list of all fonts.
    const FONT_LIST* list = &cache.allFonts;
    switch (listKind) {
    case FONT_LIST_FAVORITE: list = &cache.favoriteFonts; break;
    case FONT_LIST_DOCUMENT: list = &cache.documentFonts; break;
    case FONT_LIST_RECENT: list = &cache.recentFonts; break;
    default: break;
    }
    // The cache still owns the fonts, so these pointers last only as long as its entries do.
    for (const auto& font : *list) fonts.push_back(font.get());
    return fonts;
}

void CQZ_MivoWorkspaceLibraryTarget::AddFavoriteFont(FONT_INFO* font) {
    if (window != nullptr) window->AddFavoriteFont(font);
}

void CQZ_MivoWorkspaceLibraryTarget::RemoveFavoriteFont(FONT_INFO* font) {
    if (window != nullptr) window->RemoveFavoriteFont(font);
}

void CQZ_MivoWorkspaceLibraryTarget::ApplyFontToSelection(FONT_INFO* font, int row,
                                                          std::uint32_t flags) {
    if (window != nullptr) window->ApplyFontToSelection(font, row, flags);
}

void CQZ_MivoWorkspaceLibraryTarget::LoadFontFile() {
    if (window != nullptr) window->LoadFontFile();
}

FONT_INFO* CQZ_MivoWorkspaceLibraryTarget::CurrentFont() { return &DefaultGlyphAttributes().font; }

bool CQZ_MivoWorkspaceLibraryTarget::IsSignedIn(std::u16string& user) {
    // The name is written even when nobody is signed in, so no earlier text is left in it.
    user = window != nullptr ? window->SignedInUser() : std::u16string();
    return !user.empty();
}

void CQZ_MivoWorkspaceLibraryTarget::SignIn() {
    if (window != nullptr) window->ShowSignIn(0);
}

void CQZ_MivoWorkspaceLibraryTarget::OpenSyncDialog(std::uint32_t kinds) {
    if (window != nullptr) window->SyncPurchases(static_cast<std::int32_t>(kinds));
}

void CQZ_MivoWorkspaceLibraryTarget::ShowDownloadManager(std::uint32_t flags) {
    // The library signs in with the online account: its download window.
    if (window != nullptr) window->ShowDownloadWindow2(flags);
}
