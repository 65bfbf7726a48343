#pragma once
// Asks for one or more files to open: every path chosen, the first one
// first; none when the user cancels or the dialog cannot be shown.
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "platform/winsys/gdi/win_types.h"

struct FILE_DIALOG_REQUEST;

std::vector<CQZ_FilePath> ChooseFilesToOpen(std::unique_ptr<FILE_DIALOG_REQUEST> request,
                                            platform::HWND owner);
