// The main window keeps the document list's fonts and the panels that show
// them in step.
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "workspace/window/workspace_ui.h"

namespace {

using FONT_CACHE_EDIT = int (FONT_CACHE::*)(const FONT_INFO*);

// Each edit of a font list tells the panels of that list when it changed.
std::int32_t EditFontList(CQZ_MivoWorkspaceUI& workspace, FONT_CACHE_EDIT edit,
                          const FONT_INFO* font, std::uint32_t fontKind, bool added) {
    if (workspace.documents == nullptr) return -1;
    const std::int32_t index = (workspace.FontCache().*edit)(font);
    if (index >= 0) workspace.RefreshFontLists(fontKind, index, added);
    return index;
}

}  // namespace

std::int32_t CQZ_MivoWorkspaceUI::AddSystemFont(const FONT_INFO* font) {
    return EditFontList(*this, &FONT_CACHE::AddFont, font, FONT_KIND_SYSTEM, true);
}

std::int32_t CQZ_MivoWorkspaceUI::AddFileFont(const FONT_INFO* font) {
    return EditFontList(*this, &FONT_CACHE::AddFileFont, font, FONT_KIND_FILE, true);
}

std::int32_t CQZ_MivoWorkspaceUI::AddDigitalFont(const FONT_INFO* font) {
    return EditFontList(*this, &FONT_CACHE::AddDigitalFont, font, FONT_KIND_CONTENT, true);
}

std::int32_t CQZ_MivoWorkspaceUI::RemoveSystemFont(const FONT_INFO* font) {
    return EditFontList(*this, &FONT_CACHE::RemoveSystemFont, font, FONT_KIND_SYSTEM, false);
}

std::int32_t CQZ_MivoWorkspaceUI::RemoveFileFont(const FONT_INFO* font) {
    return EditFontList(*this, &FONT_CACHE::RemoveFileFont, font, FONT_KIND_FILE, false);
}

// The side bar's font list follows.
void CQZ_MivoWorkspaceUI::RefreshFontLists(std::uint32_t fontKind, std::int32_t index,
                                           bool added) {
    if (panels) panels->RefreshFontLists(fontKind, index, added);
}

void CQZ_MivoWorkspaceUI::RefreshDocumentPanels(bool full) {
    if (!full) {
        if (documents == nullptr || FontCache().changed == 0) return;
        FontCache().changed = 0;
    }
    RefreshFontLists(FONT_KIND_FILE, -1, false);
}
