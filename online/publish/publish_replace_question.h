#pragma once
// The "Replace Designs" question the import dialogs ask before package files
// that exist already in the library's folder are written over.
#include <vector>

#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

// IDOK to replace the files of the titled items, IDCANCEL to abandon.
platform::INT_PTR AskReplaceDesigns(platform::HWND owner, const std::vector<CQZ_String>& titles);
