// The zoom and ruler sections.
#include "tools/options/view_sections.h"

#include <cmath>

#include "foundation/text/wide_string.h"
#include "platform/text/c_locale.h"
#include "platform/text/wide_format.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

// --- Zoom ------------------------------------------------------------------------------------

bool CQZ_MivoFooterSectionUI_ToolZoom::CreateControls() {
    zoomIn.AttachToDlgItem(res::IDC_FOOTER_ZOOM_IN, window, dialogNumber);
    zoomOut.AttachToDlgItem(res::IDC_FOOTER_ZOOM_OUT, window, dialogNumber);
    zoomSelection.AttachToDlgItem(res::IDC_FOOTER_ZOOM_SELECTION, window, dialogNumber);
    zoomFit.AttachToDlgItem(res::IDC_FOOTER_ZOOM_FIT, window, dialogNumber);
    slider.AttachToDlgItem(res::IDC_FOOTER_ZOOM_SLIDER, window, dialogNumber);
    box.AttachToDlgItem(res::IDC_FOOTER_ZOOM_BOX, window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolZoom::InitControls() {
    zoomIn.SetIconById(res::IDI_ZOOM_IN);
    zoomOut.SetIconById(res::IDI_ZOOM_OUT);
    zoomSelection.SetIconById(res::IDI_ZOOM_SELECTION);
    zoomFit.SetIconById(res::IDI_ZOOM_FIT);
    // The range is in percent and agrees with the spin arrows of the box below. Both ends travel
    // in one LPARAM, the minimum in the low word and the maximum in the high word.
    if (slider.window != nullptr)
        SendMessageW(slider.window, TBM_SETRANGE, true, MAKELPARAM(10, 1000));
    box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    box.CreateSpinArrows(10, 1000, 10);
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    box.returnFlags |= EDIT_RETURN_NOTIFIES;
    AddDialogNotifyHandler(box.valueEvent, this);
    return true;
}

void CQZ_MivoFooterSectionUI_ToolZoom::ShowPercent(int percent) {
    // The doubled sign prints a single one, so 125 is shown as "125 %".
    box.SetText(FormatWide(u"%d %%", percent).c_str(), true);
}

void CQZ_MivoFooterSectionUI_ToolZoom::UpdateZoom() {
    PROJECT_DOCUMENT* document = Document();
    // Without a document the controls keep their last reading.
    if (document == nullptr) return;
    // viewZoom is a factor, 1.0 for 100 percent. The cast drops the fraction: 1.259 becomes 125.
    const int percent = static_cast<int>(document->viewZoom * 100.0);
    // A trackbar sends no scroll message for a position set by TBM_SETPOS, so this does not come
    // back through OnHScroll and zoom again.
    if (slider.window != nullptr) SendMessageW(slider.window, TBM_SETPOS, true, percent);
    ShowPercent(percent);
}

void CQZ_MivoFooterSectionUI_ToolZoom::ZoomTo(int percent) {
    CQZ_ToolWorkspace* workspace = Workspace();
    CQZ_MivoControlMatUI* view = workspace != nullptr ? workspace->GetMatView() : nullptr;
    // Covers a missing workspace as well, as view is null then.
    if (view == nullptr) return;
    double x = 0, y = 0;
    // Zooming about the point now in the middle of the view keeps that point in place. The percent
    // becomes a factor, 250 giving 2.5.
    view->GetClientCenterDocPoint(x, y);
    workspace->SetZoomAt(percent / 100.0, x, y);
}

bool CQZ_MivoFooterSectionUI_ToolZoom::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    // The buttons send the main menu's zoom commands.
    constexpr struct {
        std::uint32_t item, command;
    } kCommands[] = {{res::IDC_FOOTER_ZOOM_IN, 32875},
                     {res::IDC_FOOTER_ZOOM_OUT, 32876},
                     {res::IDC_FOOTER_ZOOM_SELECTION, 33407},
                     {res::IDC_FOOTER_ZOOM_FIT, 32879}};
    for (const auto& entry : kCommands) {
        if (entry.item != commandId) continue;
        // A listed button counts as handled even when there is no workspace to take its command;
        // other ids are answered false below.
        if (CQZ_ToolWorkspace* workspace = Workspace()) workspace->OnCommand(entry.command);
        return true;
    }
    return false;
}

bool CQZ_MivoFooterSectionUI_ToolZoom::OnHScroll(WPARAM, HWND control) {
    // The null test matters: an unattached slider has a null window as well, and a window's own
    // scroll bar reports a null control.
    if (control == nullptr || control != slider.window) return false;
    // Asked of the slider because the scroll message carries a position only for some of its
    // codes.
    const auto percent = static_cast<int>(SendMessageW(slider.window, TBM_GETPOS, 0, 0));
    ShowPercent(percent);
    ZoomTo(percent);
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolZoom::OnControlNotify(WPARAM, LPARAM control) {
    if (reinterpret_cast<HWND>(control) == box.window && box.window != nullptr)
        OnEditValueChanged(&box);
    return true;
}

void CQZ_MivoFooterSectionUI_ToolZoom::OnEditValueChanged(CQZ_ControlEditBox*) {
    int percent = 0;
    if (!box.GetInt(percent)) percent = 0;
    // The edited number is written back in the box's own format, then passed to the slider and the
    // view, so that all three follow one edit.
    ShowPercent(percent);
    if (slider.window != nullptr) SendMessageW(slider.window, TBM_SETPOS, true, percent);
    ZoomTo(percent);
}

// --- Ruler -----------------------------------------------------------------------------------

bool CQZ_MivoFooterSectionUI_ToolRuler::CreateControls() {
    // The order is shared with the text array in ShowMeasurement: entry i there is written to the
    // control attached as entry i here.
    const std::uint32_t ids[4] = {res::IDC_FOOTER_RULER_XY, res::IDC_FOOTER_RULER_WH,
                                  res::IDC_FOOTER_RULER_DISTANCE, res::IDC_FOOTER_RULER_ANGLE};
    for (int i = 0; i < 4; ++i) readouts[i].AttachToDlgItem(ids[i], window, dialogNumber);
    return true;
}

// Empties the read-outs, so a measurement stands only until the next update.
void CQZ_MivoFooterSectionUI_ToolRuler::UpdateControls() {
    for (CQZ_ControlStaticText& readout : readouts)
        if (readout.window != nullptr) SetWindowTextW(readout.window, u"");
}

void CQZ_MivoFooterSectionUI_ToolRuler::ShowMeasurement(double x1, double y1, double x2, double y2) {
    double factor = 1.0;
    const char16_t* unitText = u"";
    const CQZ_DisplayUnits unit = DocumentDisplayUnits(Document());
    // Inches are the unit of the incoming points, so the factor stays 1 and only the label is set.
    // The other units take both from DocumentUnitFactor.
    if (unit == UNITS_INCHES) {
        unitText = u"in.";
    } else if (!DocumentUnitFactor(unit, factor, unitText)) {
        // Both are set again in case the failed call touched them; the numbers then appear in
        // inches without a label.
        factor = 1.0;
        unitText = u"";
    }
    const std::string unitUtf8 = NarrowFromWide(unitText);
    // Shown as the number fields read them: in the "C" locale.
    const double degrees = std::atan2(y2 - y1, x2 - x1) * 180.0 / 3.14159265358979323846;
    // Traced for (1, 1) to (4, 5) at a factor of 25.4: start "25.40, 25.40", size "76.20 x
    // 101.60", distance "127.00", angle "53.13". Sizes are absolute, so only the angle, between
    // -180 and 180, tells the line's direction.
    const std::string text[4] = {
        platform::FormatC("%.2f, %.2f %s", x1 * factor, y1 * factor, unitUtf8.c_str()),
        platform::FormatC("%.2f x %.2f %s", std::fabs(x2 - x1) * factor,
                          std::fabs(y2 - y1) * factor, unitUtf8.c_str()),
        platform::FormatC("%.2f %s", std::hypot(x2 - x1, y2 - y1) * factor, unitUtf8.c_str()),
        platform::FormatC("%.2f", degrees),
    };
    for (int i = 0; i < 4; ++i)
        if (readouts[i].window != nullptr)
            SetWindowTextW(readouts[i].window, WideFromNarrow(text[i]).c_str());
}
