#pragma once
// Names of the folders start-up makes, and the steps of the resource loading
// that need no window: the presets left in the shared folder moved to the
// user's, and the set-up file removed from the shared folder.
#include <cstdint>

#include "foundation/files/file_path.h"

class CQZ_LogFile;

// The user's folder in Documents and the shared folder in the public
// Documents carry the same name.
constexpr const char16_t* kUserFolderName = u"Lumeza";
// The folders of the two outside design sellers whose content the user
// imports, named after their web domains.
constexpr const char16_t* kSellerFolderNames[2] = {u"designs.brightleaf.example",
                                                   u"shop.paperwren.example"};

// Moves the plain "xml" files of the shared "Presets" folder into the user's;
// the number moved. The old folder is removed when something moved (it stays
// while other files remain in it) or when it was empty. Nothing happens
// without the shared folder.
int MoveSharedPresets(const CQZ_FilePath& sharedPresets, const CQZ_FilePath& userPresets,
                      CQZ_LogFile* log);
