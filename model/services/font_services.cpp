// The installed font services (see the headers); none until the higher
// libraries install theirs.
#include "model/services/font_content_service.h"
#include "model/services/font_handle_service.h"
#include "model/services/font_preview_service.h"

namespace {

// Keeps the installed handle, preview and content services of the fonts as three independent
// process-wide pointers, null at start. Setters store the pointer without taking ownership, and
// getters return it as it stands, so an installer must keep its service alive until it has set
// null or another service.
CQZ_FontHandleService* g_fontHandleService = nullptr;
CQZ_FontPreviewService* g_fontPreviewService = nullptr;
CQZ_FontContentService* g_fontContentService = nullptr;

}  // namespace

void SetFontHandleService(CQZ_FontHandleService* service) {
    g_fontHandleService = service;
}
CQZ_FontHandleService* GetFontHandleService() {
    return g_fontHandleService;
}

void SetFontPreviewService(CQZ_FontPreviewService* service) {
    g_fontPreviewService = service;
}
CQZ_FontPreviewService* GetFontPreviewService() {
    return g_fontPreviewService;
}

void SetFontContentService(CQZ_FontContentService* service) {
    g_fontContentService = service;
}
CQZ_FontContentService* GetFontContentService() {
    return g_fontContentService;
}
