#pragma once
// The font layer's view of font containers (".mivofont"): their font data
// and their font records, read through CQZ_MivoDigiFont.
#include "model/services/font_content_service.h"

class CQZ_ContainerFontService : public CQZ_FontContentService {
public:
    bool TakeFontData(const CQZ_FilePath& container, void* contentContext,
                      std::vector<std::uint8_t>& data) override;
    std::unique_ptr<FONT_INFO> TakeFontRecord(const CQZ_FilePath& container,
                                              void* contentContext) override;
};

// Installs one program-wide service for the font layer.
void InstallContainerFontService();
