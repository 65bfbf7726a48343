#pragma once
// The work area in which mat templates are unpacked: one per kind, listed
// process-wide. The main window makes the one of kind 0 at start-up.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"

struct TEMPLATE_WORK_AREA {
    int32_t kind = 0;
    CQZ_FilePath folder;  // "mivotemplate" in the program's temporary sub-folder
};

// The process-wide list; it owns its records.
std::vector<std::unique_ptr<TEMPLATE_WORK_AREA>>& TemplateWorkAreas();

// Makes and lists the work area of kind 0; null when the list holds one
// already.
TEMPLATE_WORK_AREA* CreateTemplateWorkArea();
