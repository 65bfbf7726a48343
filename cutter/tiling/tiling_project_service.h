#pragma once
// The tiling service of the project files (CQZ_MeskTilingService): a page's
// "tiles" element reads and writes the page's CQZ_MivoTilingData.
#include "projectfile/v456/page_tiling.h"

class CQZ_MivoTilingProjectService : public CQZ_MeskTilingService {
public:
    bool GetTiling(PAGE_DATA& page, MESK_TILING& tiling) override;
    void SetTiling(PAGE_DATA& page, const MESK_TILING& tiling) override;
};

// Installs one process-wide service with the project files.
void InstallProjectTilingService();
