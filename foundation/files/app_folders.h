#pragma once
// The process-wide table of the folders the program works in, and the holder
// of the program's module that dialog code passes around.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "platform/resources/resource_module.h"

enum APP_FOLDER_INDEX : int {
    APP_FOLDER_ASSETS = 0,  // "Assets/<process id>" in the program's temporary sub-folder
    APP_FOLDER_PROGRAM = 1,
    APP_FOLDER_PERSONAL = 2,  // "Lumeza" in the user's documents
    APP_FOLDER_PUBLIC_DOCUMENTS = 3,
    APP_FOLDER_LOGS = 4,
    APP_FOLDER_MY_PROJECTS = 5,
    APP_FOLDER_MY_DESIGNS = 6,
    APP_FOLDER_MY_FONTS = 7,
    APP_FOLDER_MY_PATTERNS = 8,
    APP_FOLDER_MY_MATS = 9,
    APP_FOLDER_FAVORITES = 10,
    APP_FOLDER_PRODUCT_DATA = 11,
    APP_FOLDER_PREFS = 12,
    APP_FOLDER_RECOVERY = 13,
    APP_FOLDER_DESIGN_DOWNLOADS = 14,
    APP_FOLDER_PATTERN_DOWNLOADS = 15,
    APP_FOLDER_FONT_DOWNLOADS = 16,
    APP_FOLDER_PROJECT_DOWNLOADS = 17,
    APP_FOLDER_PARTNER_CONTENT_FIRST = 18,  // 18 to 21
    APP_FOLDER_DATA = 22,
    APP_FOLDER_TEST = 23,  // "dtest" in the program's temporary sub-folder
    APP_FOLDER_PENS = 24,
    APP_FOLDER_PALETTES = 25,
    APP_FOLDER_MATS = 26,
    APP_FOLDER_GRADIENTS = 27,
    APP_FOLDER_LINE_STYLES = 28,
    APP_FOLDER_PRESETS = 29,
    APP_FOLDER_CUT_PLUGINS = 32,
    APP_FOLDER_SPOOL = 36,
    APP_FOLDER_COUNT = 37,
};

struct APP_FOLDERS {
    CQZ_FilePath folders[APP_FOLDER_COUNT];
    std::int32_t key = 0;

    // Creates the table's folders one level each, parents first. False when
    // one that counts failed (its error is in LastFileError).
    bool CreateFolders();
    // Removes the asset folders of instances that have ended. Folders of
    // running instances stay, and so does every folder whose owner cannot be
    // told apart from a running instance.
    void RemoveStaleAssetFolders();
};

// The table with key 1, made on first call with its assets and test entries.
APP_FOLDERS& GetAppFolders();
// The first table with the key; for key 0 the first table of all. Null when none.
APP_FOLDERS* FindAppFolders(std::int32_t key);
// The table of the last GetAppFolders call; null before it.
extern APP_FOLDERS* CurrentAppFolders;

struct MODULE_HOLDER {
    const platform::ResourceModule* module = nullptr;
};

// Made on first call with the program's own module; never freed.
MODULE_HOLDER& GetAppModuleHolder();
