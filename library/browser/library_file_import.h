#pragma once
// What the library folders' "Add File..." shares: the file chooser of the
// designs, projects and mat template folders, and the containers the
// publishing model makes of chosen files for the mat template and pattern
// folders.
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

// The files the user chose (several at once): projects, or SVG designs.
std::vector<CQZ_FilePath> ChooseLibraryFilesToImport(platform::HWND owner, bool projects);

// Mat template containers of the files, written into the private "_ex" work
// folder for the caller to take into its folder; none without the online
// services.
std::vector<CQZ_FilePath> PackageMatTemplateFiles(const std::vector<CQZ_FilePath>& files,
                                                  const CQZ_String& artist);
// Pattern containers of the pictures, written straight into `folder`.
std::vector<CQZ_FilePath> PackagePatternFiles(const std::vector<CQZ_FilePath>& pictures,
                                              const CQZ_FilePath& folder,
                                              const CQZ_String& artist);
