// The Trace Image dialog: its controls, their rules and the jobs its
// buttons start.
#include "dialogs/trace/trace_dialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "dialogs/trace/trace_dialog_settings.h"
#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/message_box.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/tooltips.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/progress/progress_hud.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Control ids of template 748.
enum : int {
    kChooseImage = 1143,
    kSourceName = 1144,
    kThumbnail = 1145,
    // One box and slider serve three settings: the black level in Monochrome, the colour count in
    // Color layers and the colour tolerance in Single color. OnContrastChanged picks the target
    // from the mode.
    kContrast = 1146,
    kSmooth = 1147,
    kDetail = 1148,
    kUpdatePreview = 1151,
    kSaveSvg = 1152,
    kPreview = 1153,
    kRestore = 1155,
    kBreakApart = 1169,
    kImageLayer = 1171,
    kBlackout = 1173,
    kNodeCount = 1256,
    kMode = 1260,
    kContrastLabel = 1261,
    kZoomIn = 1409,
    kZoomOut = 1410,
    kZoomFit = 1411,
    kPickSwatch = 1412,
    kShowNodes = 1431,
    kContrastSlider = 1805,
    kResample = 1807,
    kSourceSize = 1992,
    kSingleLine = 1993,
    kSourceOpacity = 1994,
    kPreviewHorizontalBar = 1995,
    kUseAlpha = 1996,
    kPickValues = 1997,
    kPreviewNote = 1998,
    kPickColor = 1999,
    kPickPrompt = 2000,
    kPalette = 2001,
    kPaletteBar = 2003,
    kBrushSize = 2104,
    kPromptContinue = 2313,
    kResetMask = 2344,
    kDespeckle = 2346,
    kHighPass = 2347,
    kHighPassRadius = 2349,
    kBrushKind = 2351,
    kEditMode = 2389,
    kBrushSizeLabel = 2390,
    kBackground = 2457,
    kPreviewVerticalBar = 1059,
};

// The step handed to the preview for one click on either zoom button; the direction travels
// separately as TRACE_ZOOM_IN or TRACE_ZOOM_OUT.
constexpr double kZoomStep = 0.1;

// The controls EnableControls switches together (2349 follows 2347).
constexpr int kSourceControls[] = {kUpdatePreview, kSaveSvg,   kMode,       kUseAlpha,
                                   kContrast,      kSmooth,    kDetail,     kSingleLine,
                                   kResample,      kDespeckle, kHighPass,   kBreakApart,
                                   kImageLayer,    kBlackout,  kZoomIn,     kZoomOut,
                                   kZoomFit,       kEditMode,  kBrushSize,  kBrushKind,
                                   kResetMask,     kShowNodes, kSourceOpacity, IDOK};

// Entries land in the order of the calls, and the handlers read a choice back as its index. Adding
// or reordering entries therefore changes what a stored or compared index means.
void AddComboText(HWND dialog, int id, const CQZ_String& text) {
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The fallback text is used when the string resource can't be loaded, so a label or list entry is
// not left blank by a failed load.
CQZ_String ResourceText(uint32_t id, const char16_t* fallback) {
    CQZ_String text;
    if (!text.LoadResource(id)) text = CQZ_String(fallback);
    return text;
}

void SetItemText(HWND dialog, int id, const std::u16string& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}

// Widens char by char with no code page conversion, so it suits plain ASCII only. The callers pass
// digits and fixed labels such as "(640 x 480)".
std::u16string Widen(const std::string& narrow) { return std::u16string(narrow.begin(), narrow.end()); }

}  // namespace

// A plain member-wise assignment. UpdateControls uses it to take the snapshot that RestoreSettings
// later reads.
void CopyTraceParams(TRACE_PARAMS& target, const TRACE_PARAMS& source) { target = source; }

// Built on the first call and kept for the rest of the process, so the settings of one dialog are
// still there when the next one is opened.
TRACE_SETTINGS_RECORDS& TraceSettingsRecords() {
    static TRACE_SETTINGS_RECORDS records = [] {
        TRACE_SETTINGS_RECORDS made{};
        InitTraceParams(made.current);
        InitTraceParams(made.snapshot);
        // The preference is read just once, while the records are built. Later changes of the mode
        // live in the record and in the workspace's traceMode.
        made.current.mode = TraceModeFromPreference(
            TraceModePreference(CQZ_Preferences::Global().trace_m));
        return made;
    }();
    return records;
}

// The dialog edits the caller's current record in place through params, so a change is kept even
// when the dialog is cancelled. The records must outlive the dialog.
CQZ_MivoAutotrace4Dialog::CQZ_MivoAutotrace4Dialog(CQZ_MivoWorkspaceUI* owner,
                                                   TRACE_SETTINGS_RECORDS& records)
    : workspace(owner), snapshot(&records.snapshot), preview(this), palette(this) {
    params = &records.current;
    // The workspace dialog's own mode wins over the one in the record. A null owner or another
    // kind of workspace makes the cast yield null, and the record's mode stays.
    if (auto* main = dynamic_cast<CQZ_MivoWorkspaceDialog*>(owner)) params->mode = main->traceMode;
    // The stored preference is forced into the brush range: 0 becomes 1 and 250 becomes 100.
    brushSize = std::clamp<int32_t>(CQZ_Preferences::Global().trace_mps, 1, 100);
    brushKind = TRACE_BRUSH_MASK;
    preview.SetHost(&previewHost);
    palette.SetHost(&paletteHost);
}

// Undoes what CreateControls, InitControls and OnInitDialog acquired: the scroll handlers that
// point at this object, the tooltip window and the three icons.
CQZ_MivoAutotrace4Dialog::~CQZ_MivoAutotrace4Dialog() {
    previewVerticalBar.positionEvent.RemoveHandlersOf(this);
    previewHorizontalBar.positionEvent.RemoveHandlersOf(this);
    paletteBar.positionEvent.RemoveHandlersOf(this);
    if (tooltipWindow != nullptr) DestroyTooltipWindow(tooltipWindow);
    // The icons are loaded without LR_SHARED and a button doesn't take over an image set with
    // BM_SETIMAGE, so they are destroyed here.
    for (HICON& icon : zoomIcons) {
        if (icon != nullptr) DestroyIcon(icon);
        icon = nullptr;
    }
}

// --- Small helpers --------------------------------------------------------------

int CQZ_MivoAutotrace4Dialog::BoxValue(int id, bool* valid) const {
    BOOL translated = 0;
    const int value = static_cast<int>(GetDlgItemInt(window, id, &translated, 1));
    if (valid != nullptr) *valid = translated != 0;
    return value;
}

bool CQZ_MivoAutotrace4Dialog::Checked(int id) const {
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

void CQZ_MivoAutotrace4Dialog::ShowItem(int id, bool show) {
    if (HWND item = GetDlgItem(window, id)) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CQZ_MivoAutotrace4Dialog::EnableItem(int id, bool enable) {
    if (HWND item = GetDlgItem(window, id)) EnableWindow(item, enable ? 1 : 0);
}

void CQZ_MivoAutotrace4Dialog::ReportError(const char16_t* caption, const char16_t* text) {
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, window, MB_ICONERROR, nullptr, nullptr),
                    caption, text);
}

void CQZ_MivoAutotrace4Dialog::OnPreviewScrolled(long) { previewHost.OnScrolled(); }
void CQZ_MivoAutotrace4Dialog::OnPaletteScrolled(long) { paletteHost.OnScrolled(); }

// --- Set-up --------------------------------------------------------------------

bool CQZ_MivoAutotrace4Dialog::CreateControls() {
    preview.AttachToDlgItem(kPreview, window, dialogNumber);
    palette.AttachToDlgItem(kPalette, window, dialogNumber);
    thumbnail.AttachToDlgItem(kThumbnail, window, dialogNumber);
    // Until a picture is chosen the thumbnail is an empty well of the
    // window colour, not a black box.
    thumbnail.backgroundColor = ColorFromColorRef(GetSysColor(COLOR_WINDOW));
    thumbnail.Reset();
    pickSwatch.AttachToDlgItem(kPickSwatch, window, dialogNumber);
    previewVerticalBar.AttachToDlgItem(kPreviewVerticalBar, window, dialogNumber);
    previewHorizontalBar.AttachToDlgItem(kPreviewHorizontalBar, window, dialogNumber);
    paletteBar.AttachToDlgItem(kPaletteBar, window, dialogNumber);
    previewHost.verticalBar = &previewVerticalBar;
    previewHost.horizontalBar = &previewHorizontalBar;
    previewHost.pixelMode = true;
    paletteHost.verticalBar = &paletteBar;
    // The destructor removes these handlers again by the same owner pointer; a handler added here
    // needs its counterpart there.
    previewVerticalBar.positionEvent.AddHandler(this, &CQZ_MivoAutotrace4Dialog::OnPreviewScrolled);
    previewHorizontalBar.positionEvent.AddHandler(this,
                                                  &CQZ_MivoAutotrace4Dialog::OnPreviewScrolled);
    paletteBar.positionEvent.AddHandler(this, &CQZ_MivoAutotrace4Dialog::OnPaletteScrolled);
    return true;
}

// Fills what doesn't depend on the settings: lists, slider ranges and button icons. The values
// themselves are set afterwards by UpdateControls, since a list needs its entries before one can
// be selected.
bool CQZ_MivoAutotrace4Dialog::InitControls() {
    // ApplyModeLayout empties this list and fills it again for the mode, so the entries and their
    // order must agree in both places and with TRACE_EDIT_MODE.
    AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_NONE, u"None"));
    AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_CROP, u"Crop"));
    AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_DRAW_MASK, u"Draw Mask"));
    AddComboText(window, kBrushKind, CQZ_String(u"Mask/Foreground"));
    AddComboText(window, kBrushKind, CQZ_String(u"Background"));
    SendDlgItemMessageW(window, kSourceOpacity, TBM_SETRANGE, 1, MAKELPARAM(0, 100));
    SendDlgItemMessageW(window, kContrastSlider, TBM_SETRANGE, 1, MAKELPARAM(0, 255));
    ShowItem(kPickPrompt, false);
    ShowItem(kPickValues, false);
    // The index of an entry is used directly as params->mode, so the order here has to match the
    // mode values.
    AddComboText(window, kMode, ResourceText(res::IDS_TRACE_MODE_MONOCHROME, u"Monochrome"));
    AddComboText(window, kMode, ResourceText(res::IDS_TRACE_MODE_COLOR_LAYERS, u"Color layers"));
    AddComboText(window, kMode, ResourceText(res::IDS_TRACE_MODE_SINGLE_COLOR, u"Single color"));
    // ResamplePercentAt turns the index into a percentage, so this order has to agree with that
    // function.
    for (const char16_t* text : {u"x 1.0 (None)", u"x 2.0", u"x 3.0", u"x 4.0"})
        AddComboText(window, kResample, CQZ_String(text));
    const int zoomButtons[3] = {kZoomIn, kZoomOut, kZoomFit};
    const int zoomIconIds[3] = {res::IDI_TRACE_ZOOM_IN, res::IDI_TRACE_ZOOM_OUT,
                                res::IDI_TRACE_ZOOM_FIT};
    for (int i = 0; i < 3; ++i) {
        zoomIcons[i] = static_cast<HICON>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(zoomIconIds[i]), IMAGE_ICON, 16, 16,
            LR_DEFAULTCOLOR));
        if (zoomIcons[i] != nullptr)
            SendDlgItemMessageW(window, zoomButtons[i], BM_SETIMAGE, IMAGE_ICON,
                                reinterpret_cast<LPARAM>(zoomIcons[i]));
    }
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    // The button for the page's background image is shown when the page carries this decoration;
    // without a workspace or an edit page it stays as the template has it.
    if (page != nullptr && page->decorations[1] != nullptr) ShowItem(kBackground, true);
    return true;
}

// Moves the settings into the controls. Setting a list selection or slider position from code
// sends no change notification, so none of this starts a preparation or a trace by itself.
void CQZ_MivoAutotrace4Dialog::UpdateControls() {
    SetItemText(window, kNodeCount, u"");
    SetItemText(window, kSourceSize, u"");
    SetItemText(window, kSourceName, ResourceText(600, u"Choose an image").ToWString());
    CheckDlgButton(window, kShowNodes, params->showNodes != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, kPromptContinue,
                   CQZ_Preferences::Global().trace_prompt_continue ? BST_CHECKED : BST_UNCHECKED);
    // The first choice in the resample list always counts as a change.
    params->resamplePercent = 1;
    SendDlgItemMessageW(window, kResample, CB_SETCURSEL, 0, 0);
    SetDlgItemInt(window, kBrushSize, UINT(brushSize), 0);
    SetDlgItemInt(window, kHighPassRadius, UINT(params->highPassRadius), 0);
    // High pass starts switched off each time the dialog opens, in the record as well as in the
    // box, while the last radius is still shown in its disabled box.
    params->highPass = 0;
    CheckDlgButton(window, kHighPass, BST_UNCHECKED);
    EnableItem(kHighPassRadius, false);
    CheckDlgButton(window, kDespeckle, params->despeckle != 0 ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(window, kSourceOpacity, TBM_SETPOS, 1, params->sourceOpacity);
    // The slider counts in percent and the preview in fractions: 50 becomes 0.5.
    preview.sourceOpacity = params->sourceOpacity / 100.0;
    SetDlgItemInt(window, kSmooth, UINT(SmoothFromAlphaMax(params->alphaMax)), 0);
    // Written as a signed number, so a negative value would show with its minus sign and not as a
    // huge unsigned one.
    SetDlgItemInt(window, kDetail, UINT(DetailFromTurdSize(params->turdSize)), 1);
    SetDlgItemInt(window, kSingleLine, UINT(params->doubleLineTolerance), 0);
    CheckDlgButton(window, kImageLayer, params->addImageLayer != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, kBlackout, params->blackout != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, kUseAlpha, params->useAlpha != 0 ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(window, kMode, CB_SETCURSEL, WPARAM(params->mode), 0);
    SendDlgItemMessageW(window, kBrushKind, CB_SETCURSEL, WPARAM(brushKind), 0);
    ApplyModeLayout();
    // The snapshot is taken after the resets above, so it describes the settings as this dialog
    // opened. Restore goes back to this state.
    CopyTraceParams(*snapshot, *params);
    // Everything that needs a picture starts disabled. LoadSelectedImage comes last because a
    // successful load enables the controls again; in the other order they would end up disabled
    // with a picture loaded.
    EnableControls(false);
    LoadSelectedImage();
}

// How the items follow a larger window: right, down, wider, taller.
void CQZ_MivoAutotrace4Dialog::BuildLayout() {
    struct FOLLOW {
        int id;
        bool right, down, wider, taller;
    };
    const FOLLOW follows[] = {
        {1259, false, false, false, true},  // "Output Settings"
        {1257, false, false, true, true},   // "Output"
        {kRestore, false, true, false, false},
        {kSaveSvg, false, true, false, false},
        {kUpdatePreview, false, true, false, false},
        {kPreviewNote, false, true, false, false},
        {IDOK, true, true, false, false},
        {IDCANCEL, true, true, false, false},
        {kPreviewVerticalBar, true, false, false, true},
        {kPreviewHorizontalBar, false, true, true, false},
        {kPreview, false, false, true, true},
    };
    for (const FOLLOW& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        // An item that the template lacks is skipped, so the entry reached through back() below is
        // the one just created for this item.
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, follow.down, follow.wider, follow.taller);
        layout.entries.back()->followsRight = follow.right;
    }
}

// Hands the growth over the first client size to the layout. With a first width of 800, a width of
// 900 gives 100 extra pixels and a width of 780 gives 0. A size message that arrives before
// BuildLayout has run finds no entries and is left to the default handling.
bool CQZ_MivoAutotrace4Dialog::OnSize(int width, int height) {
    if (layout.entries.empty()) return false;
    // Never laid out below the first size.
    ApplyControlLayout(layout, std::max(0, width - initialClient.right),
                       std::max(0, height - initialClient.bottom));
    preview.Refresh(TRACE_REFRESH_RESIZE);
    return true;
}

void CQZ_MivoAutotrace4Dialog::AddTooltips() {
    const struct {
        int id;
        uint32_t stringId;
    } tips[] = {{kChooseImage, 459}, {kMode, 460},        {kContrast, 461},      {kSmooth, 462},
                {kDetail, 463},      {kBreakApart, 465},  {kImageLayer, 466},    {kShowNodes, 467},
                {kZoomIn, 963},      {kZoomOut, 964},     {kZoomFit, 965},       {kSingleLine, 966},
                {kUpdatePreview, 967}, {kSourceOpacity, 968}};
    for (const auto& tip : tips) {
        if (HWND item = GetDlgItem(window, tip.id))
            AddTooltipById(tooltipWindow, item, tip.stringId);
    }
}

// The order matters: controls are bound, then filled, and the client size and layout are recorded
// from the untouched template before UpdateControls shows values and may load a picture.
bool CQZ_MivoAutotrace4Dialog::OnInitDialog() {
    CreateTooltipWindow(tooltipWindow, window);
    CreateControls();
    InitControls();
    GetClientRect(window, &initialClient);
    BuildLayout();
    UpdateControls();
    AddTooltips();
    // Loading the selected image in UpdateControls may ask for a preview trace. It is held back by
    // the flag until the controls, layout and tooltips are in place, and started once here.
    if (updatePreviewPending) {
        updatePreviewPending = false;
        StartPreviewTrace();
    }
    return true;
}

// --- Settings ------------------------------------------------------------------

void CQZ_MivoAutotrace4Dialog::EnableControls(bool enable) {
    for (const int id : kSourceControls) EnableItem(id, enable);
    // The radius box depends on two conditions, so it is handled apart from the list: a picture
    // must be there and High pass must be ticked.
    EnableItem(kHighPassRadius, enable && Checked(kHighPass));
}

// Rearranges the dialog for params->mode, which must be set before the call. It also puts the edit
// mode back to None, because the list of edit modes is rebuilt.
void CQZ_MivoAutotrace4Dialog::ApplyModeLayout() {
    const TRACE_MODE_LAYOUT layout = TraceModeLayout(*params);
    SendDlgItemMessageW(window, kContrastSlider, TBM_SETPOS, 1, layout.contrastValue);
    SetDlgItemInt(window, kContrast, UINT(layout.contrastValue), 0);
    SetItemText(window, kContrastLabel,
                ResourceText(layout.labelStringId, layout.labelStringId == kContrastLabelString
                                                       ? u"Contrast (0-255):"
                                                       : u"Max Colors (2-256):")
                    .ToWString());
    // Brush controls are hidden first; OnEditModeChanged brings them back when Draw Mask is
    // chosen.
    ShowItem(kBrushSizeLabel, false);
    ShowItem(kBrushSize, false);
    ShowItem(kBrushKind, false);
    ShowItem(kResetMask, layout.showResetMask);
    if (layout.showResetMask)
        SetItemText(window, kResetMask, ResourceText(res::IDS_TRACE_RESET_MASK, u"Reset Mask").ToWString());
    SendDlgItemMessageW(window, kEditMode, CB_RESETCONTENT, 0, 0);
    AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_NONE, u"None"));
    AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_CROP, u"Crop"));
    // Draw Mask is the last entry, so leaving it out doesn't shift the indexes of None and Crop.
    if (layout.offerDrawMask)
        AddComboText(window, kEditMode, ResourceText(res::IDS_TRACE_EDIT_DRAW_MASK, u"Draw Mask"));
    ShowItem(kUseAlpha, layout.showUseAlpha);
    ShowItem(kPickColor, layout.showColorButton);
    ShowItem(kPickSwatch, false);
    if (layout.hidePickReadout) {
        ShowItem(kPickPrompt, false);
        ShowItem(kPickValues, false);
    }
    ShowItem(kPalette, layout.showPalette);
    ShowItem(kPaletteBar, layout.showPalette);
    SendDlgItemMessageW(window, kEditMode, CB_SETCURSEL, 0, 0);
    // Outside Color layers the update is forced, so the brush items, the tool and the preview are
    // reset even when the edit mode already was None. In Color layers it runs only if the mode
    // really differs, for example when Crop was active.
    OnEditModeChanged(params->mode != TRACE_MODE_COLOR_LAYERS);
}

// Reads the controls into params before a trace or export and returns false after reporting the
// first bad entry. Values read before that entry have already been stored. It is needed although
// leaving a box also stores its value, because pressing Enter starts OK with the focus still in
// the box.
bool CQZ_MivoAutotrace4Dialog::ApplyControls() {
    const LRESULT mode = SendDlgItemMessageW(window, kMode, CB_GETCURSEL, 0, 0);
    // With nothing selected the list returns -1, which the clamp turns into 0, the first mode.
    params->mode = int32_t(std::clamp<LRESULT>(mode, 0, 2));
    // The black level and the colour tolerance are not read here; OnContrastChanged stores them
    // when the box loses the focus or the slider is released.
    if (params->mode == TRACE_MODE_COLOR_LAYERS) {
        const int value = BoxValue(kContrast);
        if (!IsColorCountEntry(value)) {
            ReportError(u"Invalid Input", u"Please enter a value between 1 and 255");
            return false;
        }
        params->maxColors = value;
    }
    params->resamplePercent =
        ResamplePercentAt(int(SendDlgItemMessageW(window, kResample, CB_GETCURSEL, 0, 0)));
    // Through the unsigned type one comparison rejects both ends: -1 becomes 4294967295, which is
    // above 30, so the previous radius is kept. No message is shown for this box.
    const unsigned radius = unsigned(BoxValue(kHighPassRadius));
    if (radius <= 30) params->highPassRadius = int32_t(radius);
    params->highPass = Checked(kHighPass) ? 1 : 0;
    const int smooth = BoxValue(kSmooth);
    if (!IsPercentEntry(smooth)) {
        ReportError(u"Invalid Input", u"The Softness must be between 0-100.");
        return false;
    }
    params->alphaMax = AlphaMaxFromSmooth(smooth);
    const int detail = BoxValue(kDetail);
    if (!IsPercentEntry(detail)) {
        ReportError(u"Invalid Input", u"The Detail value must be between 0-100.");
        return false;
    }
    params->turdSize = TurdSizeFromDetail(detail);
    params->doubleLineTolerance = BoxValue(kSingleLine);
    params->addImageLayer = Checked(kImageLayer) ? 1 : 0;
    params->blackout = Checked(kBlackout) ? 1 : 0;
    params->breakApart = Checked(kBreakApart) ? 1 : 0;
    return true;
}

// For settings that change the prepared bitmap. The flag makes a later trace job prepare the image
// again before tracing.
void CQZ_MivoAutotrace4Dialog::Rebuild() {
    settingsChanged = true;
    RequestPreparation();
}

// Stores a new value for the mode's setting and rebuilds. An unchanged value returns early, so
// merely tabbing through the box doesn't discard the traced preview.
void CQZ_MivoAutotrace4Dialog::OnContrastChanged(int value) {
    if (params->mode == TRACE_MODE_MONOCHROME) {
        if (value < 0 || value > 255) return;
        const double level = value / 255.0;
        // Comparing doubles exactly works for values stored here, because the same entry gives the
        // same quotient: 51 gives 51 / 255 = 0.2 both times.
        if (level == params->blackLevel) return;
        params->blackLevel = level;
    } else if (params->mode == TRACE_MODE_COLOR_LAYERS) {
        if (value == params->maxColors) return;
        params->maxColors = value;
    } else {
        if (double(value) == params->colorTolerance) return;
        params->colorTolerance = value;
    }
    Rebuild();
}

// Choosing the mode that is already active does nothing. Otherwise the layout follows at once, and
// the picture, if there is one, is worked on again.
void CQZ_MivoAutotrace4Dialog::OnModeChanged() {
    const int32_t mode =
        int32_t(std::clamp<LRESULT>(SendDlgItemMessageW(window, kMode, CB_GETCURSEL, 0, 0), 0, 2));
    if (mode == params->mode) return;
    settingsChanged = true;
    params->mode = mode;
    ApplyModeLayout();
    if (!source.HasPixels()) return;
    // Color layers needs a new quantisation so that the palette can show its colours, and stops
    // there. The other modes go straight to a preview trace, whose job prepares the image itself
    // because settingsChanged is set.
    if (mode == TRACE_MODE_COLOR_LAYERS) {
        RequestPreparation();
    } else {
        StartPreviewTrace();
    }
}

void CQZ_MivoAutotrace4Dialog::OnResampleChanged() {
    const int32_t percent =
        ResamplePercentAt(int(SendDlgItemMessageW(window, kResample, CB_GETCURSEL, 0, 0)));
    if (percent == params->resamplePercent) return;
    // Has to come before the new percentage is stored: the crop rectangle is in pixels of the
    // loaded source, and these still belong to the old scale here.
    StoreCropFractions();
    params->resamplePercent = percent;
    // Tells ShowPreparedImage to fit the view again, as the picture may come back in another size.
    reloadSource = true;
    settingsChanged = true;
    if (source.HasPixels()) RequestPreparation();
}

// The list index is the edit mode. Without force, a repeated choice is ignored, which keeps the
// tool and the view as they are.
void CQZ_MivoAutotrace4Dialog::OnEditModeChanged(bool force) {
    const int32_t position = int32_t(SendDlgItemMessageW(window, kEditMode, CB_GETCURSEL, 0, 0));
    if (position == editMode && !force) return;
    editMode = position;
    const bool drawMask = editMode == TRACE_EDIT_DRAW_MASK;
    ShowItem(kBrushSizeLabel, drawMask);
    ShowItem(kBrushSize, drawMask);
    ShowItem(kBrushKind, drawMask);
    preview.tool = drawMask ? TRACE_TOOL_MASK_BRUSH : TRACE_TOOL_NONE;
    // The brush works on the prepared bitmap, so that image is brought up in place of a traced
    // result.
    if (drawMask) ShowPreparedImage();
    preview.Refresh(0);
}

// Fills the boxes from the snapshot and leaves params untouched. The values count once the boxes
// are read again, by ApplyControls or when a box loses the focus.
void CQZ_MivoAutotrace4Dialog::RestoreSettings() {
    const TRACE_RESTORED_BOXES boxes = RestoredBoxes(*snapshot);
    SetItemText(window, kContrastLabel,
                ResourceText(boxes.labelStringId, boxes.labelStringId == kContrastLabelString
                                                      ? u"Contrast (0-255):"
                                                      : u"Max Colors (2-256):")
                    .ToWString());
    SetDlgItemInt(window, kContrast, UINT(boxes.contrastBox), 0);
    SetDlgItemInt(window, kSmooth, UINT(boxes.smooth), 0);
    SetDlgItemInt(window, kDetail, UINT(boxes.detail), 1);
}

// Puts the preview into pick mode and swaps the contrast controls for the prompt, swatch and
// readout. CommitPickedColor swaps them back, so the two lists of ids must stay the same.
void CQZ_MivoAutotrace4Dialog::StartColorPick() {
    // Colours are picked from the source picture and not from the prepared bitmap shown before.
    preview.SetSourceImage(source);
    preview.tool = TRACE_TOOL_PICK_COLOR;
    ShowItem(kPickPrompt, true);
    for (const int id : {kChooseImage, kContrastSlider, kContrast, kContrastLabel}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    ShowItem(kPickSwatch, true);
    ShowItem(kPickValues, true);
    // Starts the readout with the colour in use, until the pointer moves over the picture.
    ShowHoverColor(uint32_t(params->pickedColor));
}

// Red is in the lowest byte: 0x00102030 reads as "R: 48; G: 32; B: 16".
void CQZ_MivoAutotrace4Dialog::ShowHoverColor(uint32_t colorref) {
    char text[64];
    std::snprintf(text, sizeof text, "R: %u; G: %u; B: %u", colorref & 0xFF,
                  (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
    SetItemText(window, kPickValues, Widen(text));
    if (pickSwatch.window != nullptr) pickSwatch.FillColor(ColorFromColorRef(colorref));
}

bool CQZ_MivoAutotrace4Dialog::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    // The colour button is the one item drawn here; other owner-drawn items go to the base class.
    if (controlId != WPARAM(kPickColor) || item == nullptr) return CQZ_Dialog::OnDrawItem(controlId, item);
    // The colour button shows the colour Single color mode traces.
    const HBRUSH brush = CreateSolidBrush(COLORREF(uint32_t(params->pickedColor)));
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    return true;
}

// Ends a pick begun by StartColorPick. The button is invalidated because it paints itself from
// params->pickedColor in OnDrawItem, so the colour has to be stored first.
void CQZ_MivoAutotrace4Dialog::CommitPickedColor(uint32_t colorref) {
    settingsChanged = true;
    params->pickedColor = int32_t(colorref);
    InvalidateRect(GetDlgItem(window, kPickColor), nullptr, 1);
    ShowItem(kPickPrompt, false);
    for (const int id : {kChooseImage, kContrastSlider, kContrast, kContrastLabel}) {
        EnableItem(id, true);
        ShowItem(id, true);
    }
    ShowItem(kPickSwatch, false);
    ShowItem(kPickValues, false);
    RequestPreparation();
}

// --- Messages ------------------------------------------------------------------

bool CQZ_MivoAutotrace4Dialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const int id = int(LOWORD(commandId));
    const unsigned code = HIWORD(message.wParam);
    switch (id) {
    case IDOK:
        // A rejected entry has been reported by then, and the dialog stays open without starting a
        // job. Update Preview and Save SVG follow the same pattern.
        if (ApplyControls()) StartFinalTrace();
        return true;
    case IDCANCEL: CloseWithResult(IDCANCEL); return true;
    case kChooseImage: ChooseImageFile(); return true;
    case kUpdatePreview:
        if (ApplyControls()) StartPreviewTrace();
        return true;
    case kSaveSvg:
        if (ApplyControls()) ChooseSvgFile();
        return true;
    case kRestore: RestoreSettings(); return true;
    case kMode:
        if (code == CBN_SELCHANGE) OnModeChanged();
        return true;
    case kZoomIn: preview.Zoom(TRACE_ZOOM_IN, kZoomStep); return true;
    case kZoomOut: preview.Zoom(TRACE_ZOOM_OUT, kZoomStep); return true;
    case kZoomFit: preview.ZoomToFit(); return true;
    case kShowNodes:
        params->showNodes = Checked(kShowNodes) ? 1 : 0;
        preview.Refresh(0);
        return true;
    case kResample:
        if (code == CBN_SELCHANGE) OnResampleChanged();
        return true;
    case kUseAlpha:
        // Stored right away, since ApplyControls doesn't read this box; the same goes for
        // Despeckle.
        params->useAlpha = Checked(kUseAlpha) ? 1 : 0;
        Rebuild();
        return true;
    case kPickColor: StartColorPick(); return true;
    case kResetMask: Rebuild(); return true;
    case kDespeckle:
        params->despeckle = Checked(kDespeckle) ? 1 : 0;
        Rebuild();
        return true;
    case kHighPass:
        params->highPass = Checked(kHighPass) ? 1 : 0;
        EnableItem(kHighPassRadius, params->highPass != 0);
        Rebuild();
        return true;
    case kBrushKind:
        if (code == CBN_SELCHANGE)
            brushKind = int32_t(SendDlgItemMessageW(window, kBrushKind, CB_GETCURSEL, 0, 0));
        return true;
    case kEditMode:
        if (code == CBN_SELCHANGE) OnEditModeChanged(false);
        return true;
    case kBackground: TraceBackgroundImage(); return true;
    case kContrast:
    case kSmooth:
    case kDetail:
    case kSingleLine:
    case kHighPassRadius:
    case kBrushSize:
        // An edit box is evaluated when the user leaves it, not on each keystroke, so a half-typed
        // number such as the 2 of 255 isn't applied.
        if (code == EN_KILLFOCUS)
            OnControlNotify(EN_KILLFOCUS, reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        return true;
    default: return false;
    }
}

// Finds the box from its window handle, so OnCommand can pass on a lost focus in the same form.
// Contrast, radius and brush size return from their own case; the tracing values fall through to
// the common end.
bool CQZ_MivoAutotrace4Dialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND box = reinterpret_cast<HWND>(control);
    const int id = box != nullptr ? GetDlgCtrlID(box) : 0;
    bool valid = false;
    const int value = BoxValue(id, &valid);
    switch (id) {
    case kContrast:
        // The slider follows the typed value; the opposite direction is in OnHScroll.
        SendDlgItemMessageW(window, kContrastSlider, TBM_SETPOS, 1, value);
        OnContrastChanged(value);
        return true;
    case kSmooth:
        if (!IsPercentEntry(value)) {
            ReportError(u"Invalid Input", u"The Softness must be between 0-100.");
            return true;
        }
        // Softness and detail affect the tracing step, not the prepared bitmap. No rebuild is
        // asked for: the outdated trace is dropped at the end, and Update Preview makes a new one.
        params->alphaMax = AlphaMaxFromSmooth(value);
        break;
    case kDetail:
        if (!IsPercentEntry(value)) {
            ReportError(u"Invalid Input", u"The Detail value must be between 0-100.");
            return true;
        }
        params->turdSize = TurdSizeFromDetail(value);
        break;
    // The value isn't stored here. ApplyControls reads the box before the next trace, so dropping
    // the old trace is enough.
    case kSingleLine: break;
    case kHighPassRadius:
        // A radius outside 0 to 30 or without a number is ignored and the previous one stays in
        // force.
        if (valid && value >= 0 && value <= 30) params->highPassRadius = value;
        if (source.HasPixels()) Rebuild();
        return true;
    case kBrushSize:
        // Large entries are cut to 100, while 0, negative numbers and text leave the brush as it
        // was: 250 gives 100, and 0 changes nothing.
        if (valid && value > 0) brushSize = std::min(value, 100);
        return true;
    default: return false;
    }
    OnSmoothOrDetailChanged();
    return true;
}

void CQZ_MivoAutotrace4Dialog::OnSmoothOrDetailChanged() {
    // The traced preview no longer matches the boxes.
    ShowItem(kPreviewNote, true);
    preview.SetTracedResult(nullptr);
    preview.Refresh(0);
}

// Trackbars report through the scroll message, and the sending slider is told apart by its window
// handle.
bool CQZ_MivoAutotrace4Dialog::OnHScroll(WPARAM wParam, HWND control) {
    if (control == GetDlgItem(window, kContrastSlider)) {
        // The contrast slider acts when the movement ends. Reacting to each step of a drag would
        // start a preparation for every position passed.
        if (LOWORD(wParam) == SB_ENDSCROLL) {
            const int position =
                int(SendDlgItemMessageW(window, kContrastSlider, TBM_GETPOS, 0, 0));
            SetDlgItemInt(window, kContrast, UINT(position), 0);
            OnContrastChanged(position);
        }
        return true;
    }
    if (control == GetDlgItem(window, kSourceOpacity)) {
        // Opacity changes just how the preview is drawn, so it follows the slider during the drag.
        OnSourceOpacityChanged();
        return true;
    }
    return CQZ_Dialog::OnHScroll(wParam, control);
}

void CQZ_MivoAutotrace4Dialog::OnSourceOpacityChanged() {
    const int position = int(SendDlgItemMessageW(window, kSourceOpacity, TBM_GETPOS, 0, 0));
    preview.sourceOpacity = position / 100.0;
    preview.Refresh(0);
}

// Closing the window goes the same way as Cancel, so the preferences are stored here too.
bool CQZ_MivoAutotrace4Dialog::OnClose() {
    CloseWithResult(IDCANCEL);
    return true;
}

// --- The source ----------------------------------------------------------------

void CQZ_MivoAutotrace4Dialog::ShowSourceThumbnail(const CQZ_Image& image) {
    if (thumbnail.window == nullptr || !image.HasPixels()) return;
    if (thumbnail.SetImage(image, 0)) {
        thumbnail.FitImage();
        thumbnail.Paint();
    }
}

// Common end of the three ways a picture arrives: the selection, a file and the page background.
// AdoptLoadedSource has to succeed before source and its size may be shown.
void CQZ_MivoAutotrace4Dialog::OnSourceImageLoaded() {
    if (!AdoptLoadedSource()) {
        if (loadFailed == 0) EnableControls(false);
        return;
    }
    if (params->useAlpha == 0) CheckDlgButton(window, kUseAlpha, BST_UNCHECKED);
    preview.SetTracedResult(nullptr);
    InvalidateRect(GetDlgItem(window, kPickColor), nullptr, 1);
    preview.SetSourceImage(source);
    ShowSourceThumbnail(source);
    SetItemText(window, kSourceName,
                sourceKind == TRACE_SOURCE_OBJECT ? std::u16string(u"(selection)")
                                                  : sourcePath.GetFileName(FILE_NAME_WHOLE));
    char size[64];
    std::snprintf(size, sizeof size, "(%d x %d)", sourceWidth, sourceHeight);
    SetItemText(window, kSourceSize, Widen(size));
    // Enabling comes before ApplyModeLayout, which then shows or hides the items that suit the
    // mode.
    EnableControls(true);
    ApplyModeLayout();
    preview.ZoomToFit();
    if (params->mode == TRACE_MODE_COLOR_LAYERS) {
        RequestPreparation();
    } else {
        // The trace isn't started from here, because this can run while the dialog is still being
        // set up. The caller checks the flag once it is ready, as OnInitDialog and
        // OnImageFileChosen do.
        updatePreviewPending = true;
    }
}

void CQZ_MivoAutotrace4Dialog::OnImageFileChosen(const CQZ_FilePath& path) {
    backgroundSource = false;
    LoadImageFile(path, false);
    OnSourceImageLoaded();
    // The flag is cleared before the job starts, so one load leads to one preview trace.
    if (updatePreviewPending) {
        updatePreviewPending = false;
        StartPreviewTrace();
    }
}

// A cancelled file dialog leaves the chosen path empty, and the current picture stays.
void CQZ_MivoAutotrace4Dialog::ChooseImageFile() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_TITLE;
    request->title = ResourceText(600, u"Choose an image");
    request->filters.AddGroup(u"All Images", {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"});
    for (const char16_t* pattern : {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"})
        request->filters.AddPattern(pattern);
    request->filters.AddAllFiles();
    auto* dialog = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(request), window, nullptr) && dialog->result &&
        dialog->result->chosen) {
        // The path is copied out before Release, as the dialog and its result must not be touched
        // afterwards.
        chosen = dialog->result->path;
    }
    dialog->Release();
    if (!chosen.IsEmpty()) OnImageFileChosen(chosen);
}

// Takes the first image in the selection and ignores the rest: with a text and two images
// selected, the first of the two images is loaded. Without a workspace, page or selection the
// dialog opens empty.
void CQZ_MivoAutotrace4Dialog::LoadSelectedImage() {
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    SELECTION_SET* selection = page != nullptr ? GetPageSelection(page) : nullptr;
    if (selection == nullptr) return;
    for (CQZ_MivoObject* object : selection->GetObjects()) {
        if (object == nullptr || object->type != OBJECT_TYPE_IMAGE) continue;
        // A failed load shows "Invalid Image" there.
        LoadSelectionImage(object);
        OnSourceImageLoaded();
        return;
    }
}

void CQZ_MivoAutotrace4Dialog::TraceBackgroundImage() {
    if (workspace == nullptr) return;
    if (UseBackgroundImage(*workspace)) OnSourceImageLoaded();
}

// --- Preparation and jobs ------------------------------------------------------

void CQZ_MivoAutotrace4Dialog::RequestPreparation() {
    if (!source.HasPixels()) return;
    preview.SetTracedResult(nullptr);
    if (!NeedsPreparationJob()) {
        PrepareTraceImage();
        ShowPreparedImage();
    } else {
        StartJob(TRACE_JOB_PREPARE, nullptr);
    }
}

// Hands the bitmaps to the preview without touching the traced result. A preview job uses this and
// then sets its own result; ShowPreparedImage adds clearing the old one.
void CQZ_MivoAutotrace4Dialog::ShowPreparedInPreview() {
    if (sourceReloaded) {
        // The worker read the source again; the preview takes it here, on
        // the main thread.
        preview.SetSourceImage(source);
        sourceReloaded = false;
    }
    if (!prepared.HasPixels()) return;
    if (CropActive()) {
        preview.SetCroppedOverlayImage(prepared);
    } else {
        preview.SetOverlayImage(prepared);
    }
    // The palette lists the colours of the prepared bitmap, so it is refreshed after that bitmap
    // has changed.
    if (params->mode == TRACE_MODE_COLOR_LAYERS) palette.ShowNewQuantisation();
}

// Shows the bitmap as not yet traced, with the note that asks for an update.
void CQZ_MivoAutotrace4Dialog::ShowPreparedImage() {
    ShowItem(kPreviewNote, true);
    preview.SetTracedResult(nullptr);
    ShowPreparedInPreview();
    // After a new resampling the view is fitted to the picture; otherwise zoom and position are
    // kept. The flag is cleared afterwards, so the next settings change doesn't move the view.
    if (reloadSource) {
        preview.ZoomToFit();
    } else {
        preview.Refresh(0);
    }
    reloadSource = false;
}

// Starts one job with the progress display. The job's data sits in the single workerParams member,
// so a second job must not be started while one is running.
void CQZ_MivoAutotrace4Dialog::StartJob(int32_t kind, const CQZ_FilePath* path) {
    workerParams.Reset();
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->callingWindow = window;
    settings->ownerWindow = window;
    workerParams.jobKind = kind;
    workerParams.dialog = this;
    // The path is copied to the heap, because the caller's object may be gone when the job ends.
    // OnWorkerThreadDone takes the copy back and frees it.
    workerParams.firstPayload = path != nullptr ? new CQZ_FilePath(*path) : nullptr;
    workerParams.hud = new CQZ_ProgressHUD(std::move(settings));
    // A preparation leaves the flag of the last trace alone; it is 1 for a preview and 0 for the
    // final trace and the export.
    if (kind != TRACE_JOB_PREPARE) params->previewOnly = kind == TRACE_JOB_PREVIEW ? 1 : 0;
    RunWorkerThread(&workerParams);
}

void CQZ_MivoAutotrace4Dialog::StartFinalTrace() { StartJob(TRACE_JOB_FINAL, nullptr); }
void CQZ_MivoAutotrace4Dialog::StartPreviewTrace() {
    if (source.HasPixels()) StartJob(TRACE_JOB_PREVIEW, nullptr);
}
void CQZ_MivoAutotrace4Dialog::StartSvgExport(const CQZ_FilePath& path) {
    StartJob(TRACE_JOB_EXPORT_SVG, &path);
}

// Runs on the worker thread and therefore touches no controls. Reading the boxes comes before the
// job, in ApplyControls, and showing the outcome after it, in OnWorkerThreadDone.
void CQZ_MivoAutotrace4Dialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* job) {
    if (job->jobKind == TRACE_JOB_PREPARE) {
        PrepareTraceImage();
        return;
    }
    // Without a change that affects the bitmap, the one already prepared is traced again, which
    // saves the preparation.
    if (settingsChanged) PrepareTraceImage();
    // The traced object travels back to OnWorkerThreadDone through this pointer.
    job->secondPayload = TraceImage();
}

// Second half of a job, where controls may be used again. Both payloads are taken out and cleared
// first, so that the job record keeps no pointer to something handed on or freed here.
std::intptr_t CQZ_MivoAutotrace4Dialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* job) {
    auto* traced = static_cast<CQZ_MivoObject*>(job->secondPayload);
    job->secondPayload = nullptr;
    std::unique_ptr<CQZ_FilePath> path(static_cast<CQZ_FilePath*>(job->firstPayload));
    job->firstPayload = nullptr;
    switch (job->jobKind) {
    case TRACE_JOB_FINAL: {
        sourceReloaded = false;
        preview.SetSourceImage(source);
        BuildResult(traced);
        // With the prompt ticked, the answer decides whether the dialog closes. Without it, the
        // result is inserted and the dialog ends straight away.
        if (Checked(kPromptContinue)) {
            int answer = continueAnswer;
            // A continueAnswer of 0 or more stands in for the user's reply and no box is shown. A
            // negative one means ask, and the message box writes the reply into answer.
            if (answer < 0) {
                ShowMessageBox(InitMessageBox(new MESSAGE_BOX, window,
                                              MB_YESNO | MB_ICONINFORMATION, nullptr, &answer),
                               u"Continue Tracing?",
                               u"Would you like to continue tracing this image to add more "
                               u"layers?");
            }
            OnContinuePromptAnswered(answer);
        } else {
            if (workspace != nullptr) InsertResult(*workspace);
            CloseWithResult(IDOK);
        }
        break;
    }
    case TRACE_JOB_PREVIEW: {
        ShowPreparedInPreview();
        // Counted before the object is passed to the preview. A trace that produced nothing shows
        // 0 nodes.
        const int nodes = traced != nullptr ? traced->CountOutlineAnchorPoints() : 0;
        // Comes after ShowPreparedInPreview, so the new trace is set once the bitmap beneath it is
        // up to date.
        preview.SetTracedResult(traced);
        preview.Refresh(0);
        SetItemText(window, kNodeCount, Widen(std::to_string(nodes)));
        break;
    }
    case TRACE_JOB_EXPORT_SVG:
        // The file is written if the trace gave a result object; the dialog stays open either way.
        if (BuildResult(traced) && resultObject != nullptr && path != nullptr)
            ExportResultSvg(*path);
        break;
    case TRACE_JOB_PREPARE: ShowPreparedImage(); break;
    default: delete traced; break;
    }
    return 0;
}

void CQZ_MivoAutotrace4Dialog::ChooseSvgFile() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION;
    // The suggested name follows the picture: a source called cat.png suggests cat.svg.
    request->initialName = CQZ_String(
        (sourcePath.GetFileName(FILE_NAME_NO_EXTENSION) + u".svg").c_str());
    request->defaultExtension = CQZ_String(u"svg");
    request->filters.AddPattern(u"*.svg");
    request->filters.AddAllFiles();
    auto* dialog = new CQZ_FileSaveDialog(FILE_DIALOG_SAVE);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(request), window, nullptr) && dialog->result &&
        dialog->result->chosen) {
        chosen = dialog->result->path;
    }
    dialog->Release();
    OnSvgFileChosen(chosen);
}

void CQZ_MivoAutotrace4Dialog::OnSvgFileChosen(const CQZ_FilePath& path) {
    if (!path.IsEmpty()) StartSvgExport(path);
}

// Any answer but Yes inserts the result and closes. With Yes the dialog stays open and nothing is
// inserted yet.
void CQZ_MivoAutotrace4Dialog::OnContinuePromptAnswered(int answer) {
    if (answer != IDYES) {
        if (workspace != nullptr) InsertResult(*workspace);
        CloseWithResult(IDOK);
        return;
    }
    // From the first Yes on, the picture can't be exchanged, as the further layers belong to the
    // same image.
    if (traceCount == 0) EnableItem(kChooseImage, false);
    ++traceCount;
}

// Runs for OK and Cancel alike. It reads a checkbox, so the dialog's window must still exist.
void CQZ_MivoAutotrace4Dialog::StorePreferences() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.trace_prompt_continue = Checked(kPromptContinue);
    prefs.trace_mps = brushSize;
    // The constructor reads this mode back, so the next dialog on the same workspace opens in the
    // mode used last.
    if (auto* main = dynamic_cast<CQZ_MivoWorkspaceDialog*>(workspace))
        main->traceMode = params->mode;
}

// The single way out of the dialog. The flag lets the first call through and ignores later ones,
// so preferences are stored and the modal loop is ended once, with the first result.
void CQZ_MivoAutotrace4Dialog::CloseWithResult(int result) {
    if (closing) return;
    closing = true;
    StorePreferences();
    EndModal(result);
}
