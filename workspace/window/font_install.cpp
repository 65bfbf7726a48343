// The fonts the program offers: the list rebuilt from the font folders, the
// installed fonts and the files the user loaded, and the command that loads
// one font file.
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "model/text/font_cache.h"
#include "platform/fonts/font_catalog.h"
#include "platform/text/utf.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

bool CQZ_MivoWorkspaceUI::ReloadFontList() {
    FONT_CACHE& cache = FontCache();
    cache.FreeAll();
    const APP_FOLDERS& folders = GetAppFolders();
    FONT_LIST& list = cache.allFonts;
    for (APP_FOLDER_INDEX index : {APP_FOLDER_FONT_DOWNLOADS, APP_FOLDER_MY_FONTS}) {
        if (!folders.folders[index].IsEmpty())
            FONT_CACHE::LoadFontFolder(list, folders.folders[index], nullptr);
    }
    EnumerateSystemFonts(list);
    CQZ_FilePath programFonts;
    GetProgramFilePath(programFonts, u"Fonts");
    FONT_CACHE::LoadFontFolder(list, programFonts, nullptr);
    // The files loaded one by one; LoadFontFiles sorts and drops repeated
    // names over the whole list.
    FONT_CACHE::LoadFontFiles(list, fontFiles);
    // The whole list is new: the panels that show it fill theirs again.
    RefreshFontLists(FONT_KIND_SYSTEM, -1, true);
    return true;
}

bool CQZ_MivoWorkspaceUI::InstallFontFile(const CQZ_FilePath& path) {
    FONT_INFO font;
    if (!font.LoadFromFile(path)) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_FONT_FILE_UNUSABLE);
        return false;
    }
    const std::u16string name = font.name.c_str() != nullptr ? font.name.c_str() : u"";
    if (WideCompareNoCase(path.GetExtension(), u"opf") == 0) {
        AddUniqueToFilePathList(fontFiles, path);
        ReloadFontList();
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                          MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND, nullptr,
                                          nullptr),
                           res::IDS_LOAD_FONT_FILE, res::IDS_FONT_FILE_LOADED, name.c_str());
        return true;
    }
    if (!AddPrivateFontFile(path.GetPathUtf8())) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_FONT_FILE_UNUSABLE);
        return false;
    }
    ReloadFontList();
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONINFORMATION, nullptr, nullptr),
        res::IDS_LOAD_FONT_FILE, res::IDS_FONT_FILE_LOADED, name.c_str());
    return true;
}
