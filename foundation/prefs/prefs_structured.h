#pragma once
// The steps of loading and saving that handle lists, records, paths and
// enciphered values (internal to the preferences code).
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_manager.h"

// Stored "app_path" and "import_path", compared with the record after loading.
struct PREFS_STORED_PATHS {
    CQZ_FilePath appPath;
    CQZ_FilePath importPath;
};

void LoadWifiPassword(CQZ_Preferences& prefs, CQZ_PrefsManager& manager);
void SaveWifiPassword(const CQZ_Preferences& prefs, CQZ_PrefsManager& manager);
void LoadAccountNames(CQZ_Preferences& prefs, CQZ_PrefsManager& manager);
void SaveAccountNames(const CQZ_Preferences& prefs, CQZ_PrefsManager& manager);
// Cutter list, favourite fonts, windows, workspaces, current workspace,
// custom colours and folders.
void LoadStructuredValues(CQZ_Preferences& prefs, CQZ_PrefsManager& manager,
                          PREFS_STORED_PATHS& stored);
void SaveStructuredValues(CQZ_Preferences& prefs, CQZ_PrefsManager& manager);
