#include "library/browser/library_workspace.h"

#include "model/text/glyph.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceLibraryTarget::AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags) {
    return window != nullptr && object != nullptr && window->AddObjectToPage(object, flags, 0, 0);
}

bool CQZ_MivoWorkspaceLibraryTarget::AddGlyphToPage(CQZ_MivoObject* glyph) {
    auto* character = dynamic_cast<CQZ_MivoObjectGlyph*>(glyph);
    return window != nullptr && character != nullptr && window->InsertGlyphObject(*character);
}

bool CQZ_MivoWorkspaceLibraryTarget::OpenProjectFile(const CQZ_FilePath& path) {
    return window != nullptr && window->OpenProjectFile(path, 0);
}
