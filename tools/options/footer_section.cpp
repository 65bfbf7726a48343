// The options bar's section base: painting, colours and what every
// section asks of the workspace.
#include "tools/options/footer_section.h"

#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "tools/base/tool_base.h"
#include "tools/base/tool_workspace.h"
#include "tools/options/footer.h"
#include "tools/palette/panel_paint.h"
#include "ui/controls/measure_units.h"

using namespace platform;

// Gives the sections of the options bar their common ground: unit lookups for a document, one
// background brush, and null-tolerant access to the workspace, its document and the current tool.
// OnInitDialog runs CreateControls before InitControls, so setup finds its controls attached. The
// brush goes through KeepChromeBrush at construction and on each paint, is lent to child controls
// by the colour handlers and is deleted with the section.
CQZ_DisplayUnits DocumentDisplayUnits(const PROJECT_DOCUMENT* document) {
    return document != nullptr ? static_cast<CQZ_DisplayUnits>(document->displayUnits)
                               : UNITS_INCHES;
}

MEASURE_UNIT MeasureUnitOf(CQZ_DisplayUnits unit) {
    // Converts by number alone, so both enums must keep the same order, one apart: display unit 2
    // gives measure unit 3.
    return static_cast<MEASURE_UNIT>(static_cast<int>(unit) + 1);
}

bool DocumentUnitFactor(CQZ_DisplayUnits unit, double& factor, const char16_t*& unitText) {
    if (unit != UNITS_INCHES && unit != UNITS_MILLIMETRES && unit != UNITS_CENTIMETRES)
        return false;
    const int measureUnit = static_cast<int>(MeasureUnitOf(unit));
    // Inverts inches per unit into units per inch, so millimetres give 25.4.
    factor = 1.0 / InchesPerUnit(measureUnit);
    unitText = MeasureUnitText(measureUnit);
    return true;
}

CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI(CQZ_MivoFooterUI* footer) : owner(footer) {
    KeepChromeBrush(backgroundBrush, backgroundColor);
}

CQZ_MivoFooterSectionUI::~CQZ_MivoFooterSectionUI() {
    // The window goes before the brush, because its colour handlers still hand that brush out.
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
    if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
    backgroundBrush = nullptr;
}

bool CQZ_MivoFooterSectionUI::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

bool CQZ_MivoFooterSectionUI::OnPaint(DIALOG_MESSAGE& message) {
    KeepChromeBrush(backgroundBrush, backgroundColor);
    PaintPanel(message.window, backgroundBrush);
    return true;
}

HBRUSH CQZ_MivoFooterSectionUI::OnCtlColorStatic(HDC dc, HWND) {
    SetBkMode(dc, TRANSPARENT);
    // Windows does not delete a brush returned here, so the same one serves every call.
    return backgroundBrush;
}

HBRUSH CQZ_MivoFooterSectionUI::OnCtlColorBtn(HDC, HWND) { return backgroundBrush; }

CQZ_ToolWorkspace* CQZ_MivoFooterSectionUI::Workspace() const {
    return owner != nullptr ? owner->workspace : nullptr;
}

PROJECT_DOCUMENT* CQZ_MivoFooterSectionUI::Document() const {
    CQZ_ToolWorkspace* workspace = Workspace();
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

void CQZ_MivoFooterSectionUI::ApplyToolOptions() const {
    CQZ_ToolWorkspace* workspace = Workspace();
    CQZ_MivoControlMatUI* view = workspace != nullptr ? workspace->GetMatView() : nullptr;
    if (view == nullptr) return;
    // The cast gives null for no tool as well as for another type; both cases do nothing.
    if (auto* tool = dynamic_cast<CQZ_MivoTool*>(view->currentTool)) tool->ApplyOptions();
}
