// The status bar: the zoom field and preset list, and the status texts.
#include "workspace/bars/status_bar.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "resources/resource_ids.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/child_windows.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// Turns picks from the zoom list, numbers typed into the zoom field and stepper moves into zooms
// and hands them to the workspace, which applies them. CurrentZoom reads the zoom back from the
// current document, so the bar keeps no zoom of its own. Create prepares the brush before the
// window, and OnInitDialog attaches the controls before filling them. Status texts take a separate
// path: SetStatusTextV formats them as UTF-8, converts them and stores them before showing them.
constexpr COLORREF kBarColor = 0x999999;

// Paired by position with kPresetTexts, so both must change together, along with the bound of 9 in
// StatusZoomPreset. The list puts the fit entry in front: list index 3 is "300%", and its zoom is
// element 2, 3.0.
constexpr double kPresetZooms[] = {5.0, 4.0, 3.0, 2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
constexpr const char16_t* kPresetTexts[] = {u"500%", u"400%", u"300%", u"200%", u"150%",
                                            u"100%", u"75%",  u"50%",  u"25%"};

double Clamped(double zoom) {
    if (zoom < kStatusZoomMinimum) return kStatusZoomMinimum;
    if (zoom > kStatusZoomMaximum) return kStatusZoomMaximum;
    return zoom;
}

}  // namespace

double StatusZoomPreset(int index) {
    if (index >= 1 && index <= 9) return kPresetZooms[index - 1];
    return 1.0;
}

CQZ_String FormatZoomPercent(double zoom) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(zoom * 100.0));
    CQZ_String result;
    result.AssignUtf8(text);
    return result;
}

CQZ_MivoStatusBarUI::CQZ_MivoStatusBarUI(CQZ_MivoWorkspaceDialog* owner) : workspace(owner) {}

CQZ_MivoStatusBarUI::~CQZ_MivoStatusBarUI() {
    zoomField.DestroyWindow();
    zoomList.DestroyWindow();
    for (int i = 2; i >= 0; --i) statusTexts[i].DestroyWindow();
    // Deleted after the control windows are gone, because OnCtlColorStatic hands them this brush
    // to paint with.
    if (barBrush != nullptr) DeleteObject(barBrush);
}

bool CQZ_MivoStatusBarUI::Create() {
    KeepChromeBrush(barBrush, kBarColor);
    return CreateBarOverPlaceholder(*this, workspace, res::IDC_WORKSPACE_STATUS_BAR,
                                    res::IDD_STATUS_BAR, 2987);
}

bool CQZ_MivoStatusBarUI::OnInitDialog() {
    // Attaching comes first, since InitControls fills and hooks the controls attached here.
    CreateControls();
    InitControls();
    return true;
}

bool CQZ_MivoStatusBarUI::CreateControls() {
    statusTexts[0].AttachToDlgItem(res::IDC_STATUS_TEXT_FIRST, window, 0);
    statusTexts[1].AttachToDlgItem(res::IDC_STATUS_TEXT_SECOND, window, 0);
    zoomList.AttachToDlgItem(res::IDC_STATUS_ZOOM_LIST, window, 0);
    zoomField.AttachToDlgItem(res::IDC_STATUS_ZOOM_FIELD, window, 0);
    return true;
}

bool CQZ_MivoStatusBarUI::InitControls() {
    zoomList.ResetContent();
    zoomList.AddStringById(res::IDS_FIT_TO_WINDOW);
    for (const char16_t* text : kPresetTexts) zoomList.AddString(text);
    if (zoomList.window != nullptr) {
        // Sets the least width of the dropped list apart from the width of the control itself, so
        // the entries have room.
        SendMessageW(zoomList.window, CB_SETDROPPEDWIDTH, 100, 0);
        zoomList.SetWidth(20);
    }
    zoomField.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    zoomField.returnFlags = 255;
    zoomField.ownerDialog = this;
    zoomField.SetNotifyHook(CQZ_ControlEditBox::NotifyOwnerDialog, &zoomField);
    SetZoomText(CurrentZoom());
    for (int i = 0; i < 2; ++i) {
        if (statusTexts[i].window != nullptr) SetWindowTextW(statusTexts[i].window, u"");
    }
    return true;
}

void CQZ_MivoStatusBarUI::SetZoomText(double zoom) {
    const CQZ_String text = FormatZoomPercent(zoom);
    zoomField.SetText(text.c_str(), true);
}

void CQZ_MivoStatusBarUI::SetStatusText(int which, const char* format, ...) {
    va_list args;
    va_start(args, format);
    SetStatusTextV(which, format, args);
    va_end(args);
}

void CQZ_MivoStatusBarUI::SetStatusTextV(int which, const char* format, va_list args) {
    if (which < 0 || which > 2 || format == nullptr) return;
    va_list again;
    va_copy(again, args);
    // This pass only measures, and it uses up args, so the second pass reads the copy. For "x=%d"
    // with 12 it returns 4, and the buffer gets 5 bytes to hold the terminating zero. An empty or
    // failed result leaves text empty, which blanks the status text.
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(again);
    std::u16string wide = Utf8ToUtf16(text);
    // The limit counts UTF-16 units, so the cut has to follow the conversion.
    if (wide.size() > static_cast<std::size_t>(kStatusTextLimit)) wide.resize(kStatusTextLimit);
    textBuffers[which].Assign(std::u16string_view(wide));
    if (statusTexts[which].window != nullptr)
        SetWindowTextW(statusTexts[which].window, textBuffers[which].c_str());
}

double CQZ_MivoStatusBarUI::CurrentZoom() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr ? document->viewZoom : 1.0;
}

void CQZ_MivoStatusBarUI::SetZoomAboutCentre(double zoom) {
    if (workspace == nullptr) return;
    double x = 0.0, y = 0.0;
    workspace->GetMatView()->GetMatCenterDocPoint(x, y);
    workspace->ShowZoom(zoom, x, y);
}

void CQZ_MivoStatusBarUI::ApplyZoomPreset() {
    const int index = zoomList.GetCurSel();
    if (index == 0) {
        if (workspace != nullptr) workspace->FitToWindow(0);
        return;
    }
    SetZoomAboutCentre(StatusZoomPreset(index));
}

bool CQZ_MivoStatusBarUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The workspace gets each command first; the zoom list is looked at only when the workspace
    // declines it.
    if (workspace != nullptr && workspace->OnCommand(commandId, message)) return true;
    if ((commandId & 0xFFFF) == res::IDC_STATUS_ZOOM_LIST) {
        // The high word of wParam is the notification code. The list's other notifications count
        // as handled too, but change nothing.
        if (((message.wParam >> 16) & 0xFFFF) == CBN_SELCHANGE) ApplyZoomPreset();
        return true;
    }
    return false;
}

bool CQZ_MivoStatusBarUI::OnControlNotify(WPARAM, LPARAM control) {
    if (zoomField.window == nullptr || reinterpret_cast<HWND>(control) != zoomField.window)
        return false;
    int value = 0;
    // A value that is unreadable, zero or negative leaves the zoom as it is, yet the notification
    // still counts as handled.
    if (!zoomField.GetInt(value) || value <= 0) return true;
    // The field holds percent: 250 gives 2.5, while 5 gives 0.05 and is raised to 0.1.
    SetZoomAboutCentre(Clamped(value / 100.0));
    return true;
}

// Only the sign of direction matters. A step is ten percentage points from the document's zoom,
// not from the text in the field: 1.5 goes to 1.6 or 1.4, and a step down from 0.15 ends at 0.1.
bool CQZ_MivoStatusBarUI::OnValueStep(std::uint32_t, double direction) {
    double zoom = CurrentZoom();
    if (direction > 0)
        zoom += 0.1;
    else if (direction < 0)
        zoom -= 0.1;
    SetZoomAboutCentre(Clamped(zoom));
    return true;
}

bool CQZ_MivoStatusBarUI::OnPaint(DIALOG_MESSAGE&) {
    // The texts are painted after the bar, with the same brush.
    KeepChromeBrush(barBrush, kBarColor);
    return PaintBarBackground(window, barBrush);
}

HBRUSH CQZ_MivoStatusBarUI::OnCtlColorStatic(HDC dc, HWND) {
    // Keeps the text from being drawn on a box of the DC's background colour. The returned brush
    // still belongs to the bar.
    SetBkMode(dc, TRANSPARENT);
    return barBrush;
}
