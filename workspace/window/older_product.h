#pragma once
// The hand-over of the current page to the older product: where it is
// installed and where it takes files in (the per-user registry), and its
// start with the name of the file to import.
#include <string>

#include "foundation/files/file_path.h"

// The registry key the older product's installer writes.
inline constexpr const char16_t* kOlderProductKey = u"Software\\Tornwell\\Vandrel2";
// The program file inside its "app_path" folder.
inline constexpr const char16_t* kOlderProductProgram = u"Vandrel 2.exe";

struct OLDER_PRODUCT_PATHS {
    CQZ_FilePath program;       // "app_path" with the program file's name
    CQZ_FilePath importFolder;  // "import_path", made when missing
};

// False (quietly) without the key, with an empty "app_path" or an empty
// "import_path", or when the import folder cannot be made.
bool ReadOlderProductPaths(OLDER_PRODUCT_PATHS& paths);

// Starts the program with the arguments "/i" and the name (no shell), not
// waiting for it. False with the reason in `problem` when the key, the
// program path or the program file is missing, or the start failed.
bool LaunchOlderProduct(const std::u16string& name, std::string& problem);
