#include "model/document/page_data.h"

#include "model/document/project_document.h"

namespace {

bool g_showGuides = true;

}  // namespace

bool GetShowGuidesSetting() {
    return g_showGuides;
}

void SetShowGuidesSetting(bool show) {
    g_showGuides = show;
}

PAGE_DATA::PAGE_DATA(PROJECT_DOCUMENT* owner)
    : color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB},
      id(owner->nextPageId++),
      document(owner),
      guides(GetShowGuidesSetting()) {
    CreateRoot();
    ++owner->nextPageNumber;
}

PAGE_DATA::~PAGE_DATA() = default;

void PAGE_DATA::CreateRoot() {
    root = std::make_unique<CQZ_MivoObjectRoot>();
    root->SetPage(this);
    registrationMarkKind = REGISTRATION_MARKS_NONE;
    for (double& distance : markDistances) distance = 0.0;
    document->FormatPageName(name);
    color = document->TakeNextPageColor();
}
