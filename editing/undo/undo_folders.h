#pragma once
// The undo root ("ru" in the program's private temporary folder) and the
// private sub-folders of processes and documents below it.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"

// The undo root, made with mode 0700 when missing. False, with an empty
// path, when there is no private temporary folder, or when the root exists
// but is not a private folder of this user (a link, another owner, open to
// others): undo files are then never written.
bool GetUndoRoot(CQZ_FilePath& root);
// The folder below the parent, made private when missing; an existing one
// must be private too. False, with an empty path, otherwise.
bool MakePrivateSubFolder(const CQZ_FilePath& parent, std::int32_t number, CQZ_FilePath& folder);
// Whether the file name starts with one of the undo files' prefixes.
bool IsUndoFileName(const std::u16string& name);
