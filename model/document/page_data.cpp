// A page's life: construction for its document, destruction in order, and
// its name, colour, canvas and auxiliary objects.
#include "model/document/page_data.h"

#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/services/model_services.h"

namespace {

bool g_showGuides = true;

}  // namespace

bool GetShowGuidesSetting() {
    return g_showGuides;
}

// The constructor copies this value into a page's guides, so setting it here leaves existing pages
// as they are.
void SetShowGuidesSetting(bool show) {
    g_showGuides = show;
}

PAGE_DATA::PAGE_DATA(PROJECT_DOCUMENT* owner)
    : color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB},
      guidelines(std::make_unique<GUIDELINE_LIST>()),
      id(owner->nextPageId++),
      document(owner),
      guides(GetShowGuidesSetting()) {
    // Without a factory the selection stays null, which DeleteObject tests for. The factory
    // receives this page before its root exists.
    if (CQZ_SelectionSetFactory* factory = ModelServices().selectionSetFactory) {
        selection = factory->CreateSelectionSet(this);
    }
    CreateRoot();
    // Raised only after CreateRoot has named the page with the current number; raising it earlier
    // would skip one.
    ++owner->nextPageNumber;
}

PAGE_DATA::~PAGE_DATA() {
    // The objects go first; the selection may still point at them, and is
    // only freed, never asked, afterwards.
    root.reset();
    canvasObject.reset();
    for (auto& decoration : decorations) decoration.reset();
    // Counts a change if the dying page still held auxiliary objects.
    DeleteAuxObjects();
    tilingData.reset();
    selection.reset();
    guidelines.reset();
}

// Assigning the new root destroys any earlier tree. Each call takes another page colour but leaves
// nextPageNumber to the constructor.
void PAGE_DATA::CreateRoot() {
    root = std::make_unique<CQZ_MivoObjectRoot>();
    root->SetPage(this);
    registrationMarkKind = REGISTRATION_MARKS_NONE;
    for (double& distance : markDistances) distance = 0.0;
    document->FormatPageName(name);
    color = document->TakeNextPageColor();
    DeleteAuxObjects();
}

void PAGE_DATA::DeleteAuxObjects() {
    // A page under construction has an empty list, so CreateRoot's call counts no change then.
    if (!auxObjects.empty()) {
        auxObjects.clear();
        CountChange();
    }
}

void PAGE_DATA::SetName(const CQZ_String& text) {
    if (name.IsEqual(text.c_str(), true)) {
        return;
    }
    name = text;
    CountChange();
}

void PAGE_DATA::SetColor(const CQZ_Color& colour) {
    // A different model alone makes it a change, whatever IsDifferent answers.
    if (color.model == colour.model && !color.IsDifferent(colour)) {
        return;
    }
    CountChange();
    color = colour;
}

// Counts no change itself, unlike SetName and SetColor; null just removes the canvas object.
void PAGE_DATA::SetCanvas(std::unique_ptr<CQZ_MivoObjectCanvas> object) {
    canvasObject = std::move(object);
}
