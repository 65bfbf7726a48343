#pragma once
// A downloaded design is opened as the library opens it before it is filed:
// one design, or a bundle of them, each design decoded and holding a path to
// place. A file that fails is no design the user bought, whatever its
// transfer said.
#include <string>

#include "foundation/files/file_path.h"

// True for a file type whose downloads are designs ("mivo", "mivo2").
bool IsDesignDownload(const std::u16string& fileType);
// False, with the reason the download list shows, for a design that does
// not open whole.
bool CheckDownloadedDesign(const CQZ_FilePath& file, std::u16string& reason);
