/*
 * Builds the font library as one "System Fonts" folder with an entry for each cached font that
 * SetFont accepts. The folder is filled once; further calls just raise openCount.
 */
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoMyLibraryManager_Fonts::Open() {
    fileIndex = IndexOfSet(LIBRARY_DB_FONTS);
    fileIndex->Open();
    return LoadSystemFonts();
}

bool CQZ_MivoMyLibraryManager_Fonts::LoadSystemFonts() {
    if (systemFonts == nullptr) {
        systemFonts = new CQZ_MivoFileEntryFolder(u"System Fonts");
        root->AddChild(systemFonts, 0);
        // Without a workspace the global cache is used. If that is null too, the folder is still
        // added, but empty.
        FONT_CACHE* cache = workspace != nullptr ? &workspace->FontCache() : g_currentFontCache;
        if (cache != nullptr) {
            for (const auto& font : cache->allFonts) {
                auto* family = new CQZ_MivoFileEntryFolderFont;
                if (!family->SetFont(font.get(), 1)) {
                    delete family;
                    continue;
                }
                // Accepted fonts all appear in the tree, but only content fonts get an index row.
                if (family->IsContentFont() && fileIndex != nullptr) fileIndex->Insert(family, 0);
                systemFonts->AddChild(family, 0);
            }
        }
    }
    ++openCount;
    return true;
}
