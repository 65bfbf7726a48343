/*
 * Opens a temporary font container for each request and moves the wanted part out before the
 * container is destroyed, so the caller owns the result.
 */
#include "library/container/content_font_service.h"

#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "model/services/model_services.h"
#include "model/text/font_info.h"

bool CQZ_ContainerFontService::TakeFontData(const CQZ_FilePath& container, void* contentContext,
                                            std::vector<std::uint8_t>& data) {
    // Cleared first, so a failed load leaves no bytes of an earlier font.
    data.clear();
    CQZ_MivoDigiFont font;
    if (!font.LoadFromFile(container, DIGI_LOAD_CONTENT_ONLY | DIGI_LOAD_OBJECTS, contentContext))
        return false;
    CQZ_MivoDigiFile_TagContentFont* tag = font.GetContentFontTag();
    if (tag == nullptr || tag->fontData.empty()) return false;
    data = std::move(tag->fontData);
    return true;
}

std::unique_ptr<FONT_INFO> CQZ_ContainerFontService::TakeFontRecord(const CQZ_FilePath& container,
                                                                    void* contentContext) {
    CQZ_MivoDigiFont font;
    // No DIGI_LOAD_OBJECTS: the font data stays undecoded, as the record alone is wanted.
    if (!font.LoadFromFile(container, 0, contentContext)) return nullptr;
    return font.TakeFontInfo();
}

void InstallContainerFontService() {
    // Static, because its address is handed over and must outlast this call.
    static CQZ_ContainerFontService service;
    InstallModelService(&MODEL_SERVICES::fontContentService, &service);
}
