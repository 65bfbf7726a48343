/*
 * Shows the fill, stroke, opacity, width, caps, joins, miter limit and line style of the selected
 * objects and applies the user's edits to them. CreateSectionControls attaches the dialog's
 * controls, and InitSectionControls then fills them and hooks up the edit boxes. UpdateControls
 * carries values from the selection to the controls and copies agreed ones into the shared default
 * style, which is itself shown when nothing is selected. In the other direction the message
 * handlers call the Apply methods, which pass their change to EditSelection to become one undo
 * step. The kinds held by the two buttons and the row counts of the kind lists carry state between
 * these paths.
 */
#include "panels/sidebar/appearance_section.h"

#include <algorithm>
#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/render/gradient.h"
#include "model/render/line_style_preview.h"
#include "model/services/model_services.h"
#include "model/services/pen_library.h"
#include "model/services/user_stroke_set.h"
#include "panels/sidebar/prop_groups.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "ui/controls/number_text.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The rows without the extra one for mixed kinds. As rows count from 0, the constant is also the
// index of that extra row: fill kinds take rows 0 to 3 and mixed is 4, stroke kinds take 0 to 2
// and mixed is 3. A longer list therefore means that the mixed row is present.
constexpr int kFillKindRows = 4;
constexpr int kStrokeKindRows = 3;
constexpr int kLineStyleRowHeight = 20;
constexpr int kLineStyleRowWidth = 300;
constexpr int kPercentUnit = static_cast<int>(MEASURE_UNIT::Percent);

// The index in these tables is the join or cap value itself: control 1917 stands at index 1, and
// ApplyJoin turns it into join 1. Ids, icons and tips run in parallel, so a reordering must cover
// all three tables and the mapping in ApplyJoin and ApplyCap.
constexpr std::uint32_t kJoinIds[3] = {1916, 1917, 1918};
constexpr std::uint32_t kJoinIcons[3] = {771, 772, 770};
constexpr std::uint32_t kJoinTips[3] = {939, 940, 941};
constexpr std::uint32_t kCapIds[3] = {1411, 1412, 1413};
constexpr std::uint32_t kCapIcons[3] = {767, 768, 769};
constexpr std::uint32_t kCapTips[3] = {943, 944, 945};

// The value every selected object gives, or nothing when they differ or
// one cannot answer.
template <typename T>
bool CommonObjectValue(SELECTION_SET& selection, int (CQZ_MivoObject::*get)(T&), T& out) {
    // Still true after the loop when the selection was empty, which makes the function answer
    // false. On false, out may already hold the first object's value: for 2, 2, 3 it holds 2 when
    // the third object ends the search. Callers must use it only on true.
    bool first = true;
    for (CQZ_MivoObject* object : selection.objects) {
        T value{};
        if ((object->*get)(value) != QUERY_UNIFORM) return false;
        if (first) out = value;
        else if (value != out) return false;
        first = false;
    }
    return !first;
}

// The pattern's picture; empty when its file cannot be read.
CQZ_Image PatternPicture(const CQZ_PatternFillRecord* pattern) {
    // A failed load is replaced by a fresh image, so nothing half read can pass the HasPicture
    // test. A null pattern gives the same empty image.
    CQZ_Image image;
    if (pattern != nullptr && !image.Load(pattern->GetThumbnailFile())) image = CQZ_Image();
    return image;
}

// A typed width: a plain number in the objects' units, or a length with
// its unit ("2 mm"); 0 for anything else.
double ReadStrokeWidth(const std::u16string& text) {
    // For "2 mm" the number is 2 and the rest of the text names the unit, so the result is 2 times
    // the inches in a millimetre times INTERNAL_UNITS_PER_INCH. A rest that yields no unit leaves
    // the number as typed. ApplyStrokeWidth rejects the 0 returned for text without a number.
    const NUMBER_READ read = ReadDecimal(text);
    if (!read.found) return 0.0;
    const MEASURE_UNIT unit = ParseUnitSuffix(std::u16string_view(text).substr(read.end));
    if (unit == MEASURE_UNIT::None) return read.value;
    return read.value * InchesPerUnit(static_cast<int>(unit)) * INTERNAL_UNITS_PER_INCH;
}

bool HasPicture(const CQZ_Image& image) {
    return image.width > 0 && image.height > 0;
}

}  // namespace

CQZ_MivoPropertiesSectionUI4Appearance::CQZ_MivoPropertiesSectionUI4Appearance(
    CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_APPEARANCE) {
    preferredHeight = 218;
}

// The brushes are made in InitSectionControls and are still null if that never ran.
CQZ_MivoPropertiesSectionUI4Appearance::~CQZ_MivoPropertiesSectionUI4Appearance() {
    if (highlightBrush != nullptr) DeleteObject(highlightBrush);
    if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
}

std::uint32_t CQZ_MivoPropertiesSectionUI4Appearance::TemplateId() const {
    return res::IDD_PROP_APPEARANCE;
}

PROJECT_DOCUMENT* CQZ_MivoPropertiesSectionUI4Appearance::Document() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

// The pointer is borrowed and belongs to the page being edited at this moment. The methods ask for
// it anew in each operation instead of storing it, since the current page can change in between.
SELECTION_SET* CQZ_MivoPropertiesSectionUI4Appearance::Selection() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace == nullptr || Document() == nullptr) return nullptr;
    return GetPageSelection(workspace->CurrentEditPage());
}

// The order of this vector is the row order of the line style list: row i is drawn from element i,
// and a chosen row is turned back into a pattern by the same index. The first null from PatternAt
// ends the walk. The patterns stay the property of the set.
std::vector<DASH_PATTERN*> CQZ_MivoPropertiesSectionUI4Appearance::LineStyles() {
    std::vector<DASH_PATTERN*> styles;
    if (CQZ_UserStrokeSet* set = ModelServices().userStrokeSet)
        for (int i = 0; DASH_PATTERN* style = set->PatternAt(i); ++i) styles.push_back(style);
    return styles;
}

// Can be 0 although a selection exists, which is why callers test both the pointer and this count
// before they treat objects as selected.
int CQZ_MivoPropertiesSectionUI4Appearance::SelectionCount() {
    SELECTION_SET* selection = Selection();
    return selection != nullptr ? selection->CountLeafObjects(nullptr) : 0;
}

// The controls are attached first because the tooltips below are registered by control window.
// Opacity sliders and their boxes share a tip, as both edit the same value.
bool CQZ_MivoPropertiesSectionUI4Appearance::CreateSectionControls() {
    fillKindList.AttachToDlgItem(res::IDC_FILL_KIND, window, dialogNumber);
    fillButton.AttachToDlgItem(res::IDC_FILL_BUTTON, window, dialogNumber);
    fillOpacitySlider.AttachToDlgItem(res::IDC_FILL_OPACITY_SLIDER, window, dialogNumber);
    fillOpacityBox.AttachToDlgItem(res::IDC_FILL_OPACITY, window, dialogNumber);
    strokeKindList.AttachToDlgItem(res::IDC_STROKE_KIND, window, dialogNumber);
    strokeButton.AttachToDlgItem(res::IDC_STROKE_BUTTON, window, dialogNumber);
    strokeOpacitySlider.AttachToDlgItem(res::IDC_STROKE_OPACITY_SLIDER, window, dialogNumber);
    strokeOpacityBox.AttachToDlgItem(res::IDC_STROKE_OPACITY, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_STROKE_WIDTH, window, dialogNumber);
    miterBox.AttachToDlgItem(res::IDC_MITER_LIMIT, window, dialogNumber);
    for (int i = 0; i < 3; ++i) {
        joinButtons[i].AttachToDlgItem(kJoinIds[i], window, dialogNumber);
        capButtons[i].AttachToDlgItem(kCapIds[i], window, dialogNumber);
    }
    lineStyleList.AttachToDlgItem(res::IDC_LINE_STYLE, window, dialogNumber);
    editLineStyleButton.AttachToDlgItem(res::IDC_EDIT_LINE_STYLE, window, dialogNumber);

    CreateTooltipWindow(tooltipWindow, window);
    const std::pair<CQZ_Control*, std::uint32_t> tips[] = {
        {&fillKindList, res::IDS_TIP_FILL_KIND},
        {&fillButton, res::IDS_TIP_FILL_BUTTON},
        {&fillOpacitySlider, res::IDS_TIP_FILL_OPACITY},
        {&fillOpacityBox, res::IDS_TIP_FILL_OPACITY},
        {&strokeKindList, res::IDS_TIP_STROKE_KIND},
        {&strokeButton, res::IDS_TIP_STROKE_BUTTON},
        {&strokeOpacitySlider, res::IDS_TIP_STROKE_OPACITY},
        {&strokeOpacityBox, res::IDS_TIP_STROKE_OPACITY},
        {&widthBox, res::IDS_TIP_STROKE_WIDTH},
        {&miterBox, res::IDS_TIP_MITER_LIMIT},
        {&lineStyleList, res::IDS_TIP_LINE_STYLE},
        {&editLineStyleButton, res::IDS_TIP_EDIT_LINE_STYLE},
    };
    for (const auto& [control, tip] : tips) AddTooltipById(tooltipWindow, control->window, tip);
    for (int i = 0; i < 3; ++i) {
        AddTooltipById(tooltipWindow, joinButtons[i].window, kJoinTips[i]);
        AddTooltipById(tooltipWindow, capButtons[i].window, kCapTips[i]);
    }
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Appearance::InitSectionControls() {
    // The order of the strings is fixed: the row index is used directly as the fill type, both
    // when a style is shown and when OnFillKindChanged reads the list.
    fillKindList.ResetContent();
    for (std::uint32_t id : {res::IDS_TRACE_EDIT_NONE, res::IDS_COLUMN_COLOR,
                             res::IDS_FILL_KIND_PATTERN, res::IDS_FILL_KIND_GRADIENT})
        fillKindList.AddStringById(id);
    fillKindList.SetCurSel(0);
    // Here too the row index is the stroke type, so the strings must keep the order of the type
    // values.
    strokeKindList.ResetContent();
    for (std::uint32_t id :
         {res::IDS_TRACE_EDIT_NONE, res::IDS_COLUMN_COLOR, res::IDS_STROKE_KIND_PEN_COLOR})
        strokeKindList.AddStringById(id);
    strokeKindList.SetCurSel(0);
    // With a range of 0 to 100 the slider position is the percentage, and the opacity methods
    // divide it by 100 to get the alpha.
    for (HWND slider : {fillOpacitySlider.window, strokeOpacitySlider.window})
        if (slider != nullptr) SendMessageW(slider, TBM_SETRANGE, 1, MAKELPARAM(0, 100));
    for (int i = 0; i < 3; ++i) {
        joinButtons[i].SetIcon(kJoinIcons[i]);
        capButtons[i].SetIcon(kCapIcons[i]);
    }
    for (CQZ_ControlEditBoxMeasure* box : {&fillOpacityBox, &strokeOpacityBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->SetUnit(kPercentUnit, false);
        box->CreateSpinArrows(0, 100, 1);
    }
    widthBox.CreateSpinArrows(0.1, 100, 1);
    miterBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    miterBox.CreateSpinArrows(0.1, 10, 1);
    // All four boxes report through the same route: the value event calls OnEditValueChanged,
    // which passes the box's window to OnControlNotify, where the window decides which value is
    // applied. A new edit box needs a place in this list and a branch there.
    for (CQZ_ControlEditBox* box : std::initializer_list<CQZ_ControlEditBox*>{
             &fillOpacityBox, &strokeOpacityBox, &widthBox, &miterBox}) {
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        box->valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4Appearance::OnEditValueChanged);
    }
    highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    // The background is taken from the list's own device context, so that painted rows match the
    // control; white serves when there is no context. The context must be released again to the
    // same window.
    HDC dc = lineStyleList.window != nullptr ? GetDC(lineStyleList.window) : nullptr;
    backgroundBrush = CreateSolidBrush(dc != nullptr ? GetBkColor(dc) : RGB(255, 255, 255));
    if (dc != nullptr) ReleaseDC(lineStyleList.window, dc);
    if (lineStyleList.window != nullptr) {
        // Index 0 sets the height of the dropped rows, and index -1 sets the height of the closed
        // list's field, so a line style looks the same in both places.
        SendMessageW(lineStyleList.window, CB_SETITEMHEIGHT, 0, kLineStyleRowHeight);
        SendMessageW(lineStyleList.window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     kLineStyleRowHeight);
    }
    FitWindowToPreferredHeight();
    return true;
}

// --- Showing values ----------------------------------------------------------

int CQZ_MivoPropertiesSectionUI4Appearance::SliderPosition(HWND slider) {
    return slider != nullptr ? static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)) : 0;
}

// Setting the position by message makes the trackbar send no scroll notice, so showing a value
// does not start another edit through OnHScroll.
void CQZ_MivoPropertiesSectionUI4Appearance::SetSliderPosition(HWND slider, int position) {
    if (slider != nullptr) SendMessageW(slider, TBM_SETPOS, 1, position);
}

// Limits the fraction before rounding: 0.376 shows as 38, and 1.2 shows as 100. The box and the
// slider get the same whole number and so cannot drift apart.
void CQZ_MivoPropertiesSectionUI4Appearance::ShowOpacity(CQZ_ControlEditBoxMeasure& box,
                                                         HWND slider, double fraction) {
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100.0));
    box.SetInt(percent, true);
    SetSliderPosition(slider, percent);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ShowWidth(double width) {
    widthBox.SetDouble(width, 0, 2, true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ShowMiter(double miter, int places) {
    miterBox.SetDouble(miter, 0, places, true);
}

// An index outside 0 to 2 unchecks all three buttons; callers pass -1 when the selected objects
// differ. BM_SETCHECK sends no click notice, so showing a state does not apply it to the objects.
void CQZ_MivoPropertiesSectionUI4Appearance::CheckOne(
    std::array<CQZ_ControlButtonSticky, 3>& buttons, int which) {
    for (int i = 0; i < 3; ++i)
        if (buttons[i].window != nullptr)
            SendMessageW(buttons[i].window, BM_SETCHECK, i == which ? BST_CHECKED : BST_UNCHECKED,
                         0);
}

void CQZ_MivoPropertiesSectionUI4Appearance::FillLineStyleList() {
    lineStyleList.ResetContent();
    // The strings are empty because DrawLineStyleItem paints the rows; only the number of rows
    // matters here.
    for (std::size_t i = 0; i < LineStyles().size(); ++i) lineStyleList.AddString(u"");
    lineStyleList.SetCurSel(0);
}

void CQZ_MivoPropertiesSectionUI4Appearance::UpdateControls() {
    // The list is rebuilt before anything is selected in it, since the set of line styles may have
    // changed since the last update.
    FillLineStyleList();
    SELECTION_SET* selection = Selection();
    if (selection != nullptr && SelectionCount() >= 1) {
        const std::vector<DASH_PATTERN*> styles = LineStyles();
        const DASH_PATTERN* common = selection->GetCommonCustomStroke();
        const auto it = std::find(styles.begin(), styles.end(), common);
        // Row 0 stands in when the objects have no common line style or when theirs is not in the
        // set.
        lineStyleList.SetCurSel(common != nullptr && it != styles.end()
                                    ? static_cast<int>(it - styles.begin())
                                    : 0);
        UpdateFillControls(*selection);
        UpdateStrokeControls(*selection);
        EnableSelectionControls(true);
        return;
    }
    // Without selected objects the controls show the default style and most of them stay usable,
    // so the next edit changes the defaults.
    ShowDefaults();
    EnableSelectionControls(false);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ShowDefaults() {
    STYLE_RECORD* style = GetDefaultStyle();
    if (style == nullptr) return;
    // The mixed rows go first: the default style has one definite fill type and one definite
    // stroke type, and both lists must be back to their plain rows when these are selected.
    SetFillKindMixed(false);
    SetStrokeKindMixed(false);
    fillKindList.SetCurSel(style->fillType);
    fillButton.kind = style->fillType;
    fillButton.mixed = false;
    ShowWindow(fillButton.window, SW_SHOW);
    switch (style->fillType) {
    case FILL_TYPE_NONE: fillButton.RenderNoneSwatch(); break;
    case FILL_TYPE_COLOR: fillButton.SetColor(style->fillColor, false); break;
    case FILL_TYPE_PATTERN: {
        // A pattern whose picture cannot be loaded is shown as the fill colour; the style's own
        // fill type is not touched.
        const CQZ_Image picture = PatternPicture(style->patternFill.get());
        if (HasPicture(picture)) fillButton.SetPattern(picture);
        else fillButton.SetColor(style->fillColor, false);
        break;
    }
    default: break;  // a gradient default leaves the button as it is
    }
    strokeKindList.SetCurSel(style->strokeType);
    strokeButton.kind = style->strokeType;
    strokeButton.mixed = false;
    ShowWindow(strokeButton.window, SW_SHOW);
    switch (style->strokeType) {
    case STROKE_TYPE_NONE: strokeButton.RenderNoneSwatch(); break;
    case STROKE_TYPE_COLOR:
        strokeButton.color = style->strokeColor;
        strokeButton.RenderColorSwatch();
        break;
    default: {
        // A style set to a pen but without a pen record falls back to its stroke colour.
        const CQZ_Color penColour = style->pen ? style->pen->GetColor() : style->strokeColor;
        strokeButton.SetStrokeColor(&penColour, false);
        break;
    }
    }
    CheckOne(capButtons, style->strokeCap);
    CheckOne(joinButtons, style->strokeJoin);
    // The miter limit can be edited only with join 0, the same rule as in UpdateStrokeControls and
    // ApplyJoin.
    miterBox.Enable(style->strokeJoin == 0);
    ShowMiter(style->strokeMiter, 2);
    ShowWidth(style->strokeWidth);
    ShowOpacity(fillOpacityBox, fillOpacitySlider.window, style->fillAlpha);
    ShowOpacity(strokeOpacityBox, strokeOpacitySlider.window, style->strokeAlpha);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ShowFill(std::int32_t kind, SELECTION_SET* selection) {
    // Besides drawing the button, this carries the selection's value into the default style, so it
    // is more than a display step. With a null selection the colour shown is the default style's
    // own.
    STYLE_RECORD* style = GetDefaultStyle();
    fillButton.kind = kind;
    fillButton.mixed = false;
    switch (kind) {
    case FILL_TYPE_NONE: fillButton.RenderNoneSwatch(); break;
    case FILL_TYPE_COLOR: {
        // Starts from the default colour, so a query that supplies nothing leaves that colour in
        // place. When the objects differ, the colour is shown as mixed and the default is kept.
        CQZ_Color colour = style != nullptr ? style->fillColor : fillButton.color;
        const bool mixed =
            selection != nullptr && selection->GetCommonFillColor(colour) == QUERY_MIXED;
        if (style != nullptr && !mixed) style->fillColor = colour;
        fillButton.SetColor(colour, mixed);
        break;
    }
    case FILL_TYPE_PATTERN: {
        CQZ_PatternFillRecord* pattern = nullptr;
        const int answer = selection != nullptr ? selection->GetCommonPatternFill(pattern) : 1;
        const CQZ_Image picture = PatternPicture(pattern);
        if (pattern == nullptr || !HasPicture(picture)) {
            // Nothing to show: the fill shows as a colour.
            fillKindList.SetCurSel(FILL_TYPE_COLOR);
            // The recursion ends after one step, because the colour case never calls back. The
            // inner call has already shown the button, hence the early return.
            ShowFill(FILL_TYPE_COLOR, selection);
            return;
        }
        fillButton.mixed = answer == QUERY_MIXED;
        fillButton.SetPattern(picture);
        if (style != nullptr) style->SetPatternFill(pattern);
        break;
    }
    case FILL_TYPE_GRADIENT: {
        CQZ_MivoGradient* gradient = nullptr;
        const int answer = selection != nullptr ? selection->GetCommonGradient(gradient) : 1;
        const CQZ_MivoGradient fresh;
        // Objects without a common gradient are shown with a newly made default one. The default
        // style takes the shown gradient over only if it already has a gradient object to copy
        // into.
        const CQZ_MivoGradient* shown = gradient != nullptr ? gradient : &fresh;
        fillButton.SetGradient(shown, answer == QUERY_MIXED);
        if (style != nullptr && style->gradient) style->gradient->CopyFrom(*shown);
        break;
    }
    default: break;
    }
    // The button is hidden while the kinds differ, so each return to a definite kind has to show
    // it again.
    ShowWindow(fillButton.window, SW_SHOW);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ShowStroke(std::int32_t kind,
                                                        SELECTION_SET* selection) {
    // Works like ShowFill: draws the button for the kind and carries the selection's value into
    // the default style.
    STYLE_RECORD* style = GetDefaultStyle();
    strokeButton.kind = kind;
    strokeButton.mixed = false;
    switch (kind) {
    case STROKE_TYPE_NONE: strokeButton.RenderNoneSwatch(); break;
    case STROKE_TYPE_COLOR: {
        CQZ_Color colour = style != nullptr ? style->strokeColor : strokeButton.color;
        const bool mixed =
            selection != nullptr && selection->GetCommonStrokeColor(colour) == QUERY_MIXED;
        if (style != nullptr && !mixed) style->strokeColor = colour;
        strokeButton.color = colour;
        strokeButton.mixed = mixed;
        strokeButton.RenderColorSwatch();
        break;
    }
    case STROKE_TYPE_PEN: {
        CQZ_PenRecord* pen = nullptr;
        const int answer = selection != nullptr ? selection->GetCommonPen(pen) : 1;
        const CQZ_PenRecord* shown = pen;
        if (shown == nullptr) {
            // No pen yet: the pen nearest to the stroke colour.
            CQZ_Color colour = style != nullptr ? style->strokeColor : strokeButton.color;
            // The default stroke colour is the starting point, and the selection's colour replaces
            // it if the query supplies one. The nearest pen in the library is then looked up by
            // that colour.
            if (selection != nullptr) selection->GetCommonStrokeColor(colour);
            if (CQZ_PenLibrary* library = ModelServices().defaultPenLibrary)
                shown = library->FindNearestPen(colour);
        }
        if (shown != nullptr) {
            // The pen found becomes the default pen, even if it was only chosen as the nearest one
            // and no object uses it.
            const CQZ_Color colour = shown->GetColor();
            strokeButton.SetStrokeColor(&colour, answer == QUERY_MIXED);
            if (style != nullptr) style->SetPen(shown);
        } else {
            // No library or no pen in it: the kind stays pen, and the button draws the colour it
            // already has.
            strokeButton.kind = STROKE_TYPE_PEN;
            strokeButton.RenderColorSwatch();
        }
        break;
    }
    default: break;
    }
    ShowWindow(strokeButton.window, SW_SHOW);
}

void CQZ_MivoPropertiesSectionUI4Appearance::UpdateFillControls(SELECTION_SET& selection) {
    STYLE_RECORD* style = GetDefaultStyle();
    // Only values the selected objects agree on become the defaults: an
    // empty answer (a text being typed has no glyph yet) keeps the default.
    int kind = style != nullptr ? style->fillType : 0;
    const int answer = selection.GetCommonFillType(kind);
    const bool differ = answer == QUERY_MIXED;
    // The mixed row must exist before it can be selected, and must be gone before a definite kind
    // is shown, so this comes before both branches.
    SetFillKindMixed(differ);
    if (differ) {
        fillKindList.SetCurSel(kFillKindRows);
        ShowWindow(fillButton.window, SW_HIDE);
    } else {
        fillKindList.SetCurSel(kind);
        if (style != nullptr && answer == QUERY_UNIFORM) style->fillType = kind;
        ShowFill(kind, &selection);
    }
    double alpha = 0.0;
    // When the alphas differ, the box and the slider keep what they showed before, and the default
    // style keeps its alpha.
    if (selection.GetCommonFillAlpha(alpha) == QUERY_UNIFORM) {
        ShowOpacity(fillOpacityBox, fillOpacitySlider.window, alpha);
        if (style != nullptr) style->fillAlpha = alpha;
    }
}

void CQZ_MivoPropertiesSectionUI4Appearance::UpdateStrokeControls(SELECTION_SET& selection) {
    STYLE_RECORD* style = GetDefaultStyle();
    int kind = style != nullptr ? style->strokeType : 0;
    const int answer = selection.GetCommonStrokeType(kind);
    const bool differ = answer == QUERY_MIXED;
    // Same order as for the fill: first adjust the rows, then select one. Mixed stroke kinds
    // select row 3 and hide the button.
    SetStrokeKindMixed(differ);
    if (differ) {
        strokeKindList.SetCurSel(kStrokeKindRows);
        ShowWindow(strokeButton.window, SW_HIDE);
    } else {
        strokeKindList.SetCurSel(kind);
        if (style != nullptr && answer == QUERY_UNIFORM) style->strokeType = kind;
        ShowStroke(kind, &selection);
    }
    double alpha = 0.0;
    if (selection.GetCommonStrokeAlpha(alpha) == QUERY_UNIFORM) {
        ShowOpacity(strokeOpacityBox, strokeOpacitySlider.window, alpha);
        if (style != nullptr) style->strokeAlpha = alpha;
    }
    double width = 0.0;
    if (selection.GetCommonStrokeWidth(width) == QUERY_UNIFORM) {
        ShowWidth(width);
        if (style != nullptr) style->strokeWidth = width;
    }
    double miter = 0.0;
    // Miter limit, cap and join are compared object by object through CommonObjectValue, whereas
    // the values above come from the selection's own queries.
    if (CommonObjectValue(selection, &CQZ_MivoObject::GetStrokeMiter, miter)) {
        ShowMiter(miter, 1);
        if (style != nullptr) style->strokeMiter = miter;
    }
    int cap = 0;
    // Differing caps leave no button checked. Cap and join are only displayed here; the default
    // style gets them in ApplyCap and ApplyJoin.
    CheckOne(capButtons, CommonObjectValue(selection, &CQZ_MivoObject::GetStrokeCap, cap) ? cap : -1);
    int join = 0;
    const bool joinsAgree = CommonObjectValue(selection, &CQZ_MivoObject::GetStrokeJoin, join);
    CheckOne(joinButtons, joinsAgree ? join : -1);
    // One object with another join is enough to disable the miter box.
    miterBox.Enable(joinsAgree && join == 0);
}

void CQZ_MivoPropertiesSectionUI4Appearance::SetFillKindMixed(bool on) {
    // The row count serves as the flag, so repeated calls are harmless: turning it on takes the
    // list from 4 rows to 5, and a second call finds 5 and adds nothing. Turning it off deletes
    // the last row, so the mixed row must stay at the end.
    const int count = fillKindList.GetCount();
    if (on && count <= kFillKindRows) fillKindList.AddStringById(res::IDS_KIND_MIXED_ROW);
    if (!on && count > kFillKindRows) fillKindList.DeleteString(count - 1);
}

void CQZ_MivoPropertiesSectionUI4Appearance::SetStrokeKindMixed(bool on) {
    // The same with 3 plain rows: a fourth one is the mixed row.
    const int count = strokeKindList.GetCount();
    if (on && count <= kStrokeKindRows) strokeKindList.AddStringById(res::IDS_KIND_MIXED_ROW);
    if (!on && count > kStrokeKindRows) strokeKindList.DeleteString(count - 1);
}

void CQZ_MivoPropertiesSectionUI4Appearance::EnableSelectionControls(bool on) {
    // Only the line style list depends on a selection. The other controls also edit the default
    // style and stay enabled without one.
    lineStyleList.Enable(on);
}

// --- Messages -------------------------------------------------------------------

bool CQZ_MivoPropertiesSectionUI4Appearance::OnCommand(std::uint32_t commandId,
                                                       DIALOG_MESSAGE& message) {
    // The low word carries the control id, and the high word of wParam the notification code. The
    // three lists report true for their other notices as well, but act only when the chosen row
    // changes.
    const std::uint32_t id = commandId & 0xFFFF;
    const std::uint32_t code = HIWORD(message.wParam);
    switch (id) {
    case 1692:
        if (code == CBN_SELCHANGE) OnFillKindChanged();
        return true;
    case 1075:
        if (code == CBN_SELCHANGE) OnStrokeKindChanged();
        return true;
    case 1189:
        if (code == CBN_SELCHANGE) ApplyLineStyle();
        return true;
    case 1143: EditLineStyle(); return true;
    case 1204: ApplyFillColor(); return true;
    case 1206: ApplyStrokeColor(); return true;
    case 1411:
    case 1412:
    case 1413: ApplyCap(id); return true;
    case 1916:
    case 1917:
    case 1918: ApplyJoin(id); return true;
    case 1805: ApplyFillOpacity(); return true;
    case 1806: ApplyStrokeOpacity(); return true;
    default: return false;
    }
}

bool CQZ_MivoPropertiesSectionUI4Appearance::OnHScroll(WPARAM, HWND control) {
    // A trackbar reports to its parent with its own window handle. The null test keeps a message
    // without a control from matching a slider that has no window. The position is read back from
    // the slider later, so the scroll code in wParam is not needed.
    if (control != nullptr && control == fillOpacitySlider.window) ApplyFillOpacity();
    else if (control != nullptr && control == strokeOpacitySlider.window) ApplyStrokeOpacity();
    else return false;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Appearance::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    if (sender == nullptr) return false;
    if (sender == fillOpacityBox.window) {
        // Stays 0 if the box supplies no number. The slider must be set before the apply call,
        // because ApplyFillOpacity reads the slider and not the box: 150 typed puts the slider at
        // 100, the box is rewritten to 100 and the alpha becomes 1.0.
        int typed = 0;
        fillOpacityBox.GetInt(typed);
        SetSliderPosition(fillOpacitySlider.window, std::clamp(typed, 0, 100));
        ApplyFillOpacity();
    } else if (sender == strokeOpacityBox.window) {
        // Same path as for the fill: the limited number goes to the slider first, and
        // ApplyStrokeOpacity takes it from there.
        int typed = 0;
        strokeOpacityBox.GetInt(typed);
        SetSliderPosition(strokeOpacitySlider.window, std::clamp(typed, 0, 100));
        ApplyStrokeOpacity();
    } else if (sender == widthBox.window) {
        ApplyStrokeWidth();
    } else if (sender == miterBox.window) {
        ApplyMiterLimit();
    } else {
        return false;
    }
    return true;
}

void CQZ_MivoPropertiesSectionUI4Appearance::OnEditValueChanged(CQZ_ControlEditBox* box) {
    // The event names the box, while OnControlNotify tells the boxes apart by window handle, so
    // the handle is passed on.
    if (box != nullptr) OnControlNotify(0, reinterpret_cast<LPARAM>(box->window));
}

bool CQZ_MivoPropertiesSectionUI4Appearance::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Only fills in the sizes and still returns false, so the message goes on to its normal
    // handling.
    if (message.message == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (item != nullptr && item->CtlID == res::IDC_LINE_STYLE) MeasureLineStyleItem(item);
        else if (item != nullptr && item->CtlID == 0) {
            item->itemHeight = kLineStyleRowHeight;
            item->itemWidth = 60;
        }
    }
    return false;
}

bool CQZ_MivoPropertiesSectionUI4Appearance::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != res::IDC_LINE_STYLE || item == nullptr) return false;
    DrawLineStyleItem(item);
    return true;
}

void CQZ_MivoPropertiesSectionUI4Appearance::MeasureLineStyleItem(MEASUREITEMSTRUCT* item) {
    item->itemHeight = kLineStyleRowHeight;
    item->itemWidth = kLineStyleRowWidth;
}

void CQZ_MivoPropertiesSectionUI4Appearance::DrawLineStyleItem(DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    if (dc == nullptr) return;
    const std::vector<DASH_PATTERN*> styles = LineStyles();
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The prepared brush is used if it exists. Without it the row falls back to the plain
    // background brush, and last to the system window colour.
    FillRect(dc, &item->rcItem, selected && highlightBrush != nullptr ? highlightBrush
                                : backgroundBrush != nullptr        ? backgroundBrush
                                                                    : GetSysColorBrush(COLOR_WINDOW));
    // An item id of -1, which a combo box sends when no item applies, is unsigned here and so
    // larger than every index. Such a row gets only its background and perhaps the focus frame.
    if (item->itemID < styles.size()) {
        HPEN pen = CreatePen(PS_SOLID, 1, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        const RECT& r = item->rcItem;
        for (const LINE_STYLE_SEGMENT& segment :
             LineStylePreviewSegments(*styles[item->itemID], r.left, r.top, r.right, r.bottom)) {
            MoveToEx(dc, static_cast<int>(segment.x0), static_cast<int>(segment.y), nullptr);
            LineTo(dc, static_cast<int>(segment.x1), static_cast<int>(segment.y));
        }
        // A pen must not be deleted while it is selected into a device context, so the old object
        // goes back first.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // Drawn last, because the focus rectangle inverts what is already on the surface.
    if ((item->itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item->rcItem);
}

// --- Edits ----------------------------------------------------------------------

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoPropertiesSectionUI4Appearance::CreateUndoAction(
    std::uint32_t nameId) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    // Null tells the callers to make their change without recording an undo step.
    if (workspace == nullptr) return nullptr;
    CQZ_String name;
    name.LoadResource(nameId);
    return workspace->CreateUndoAction(name, 0);
}

void CQZ_MivoPropertiesSectionUI4Appearance::AddUndoAction(
    std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    // Without a workspace the action is simply destroyed at the end of this call.
    if (workspace != nullptr) workspace->AddUndoAction(std::move(action));
}

void CQZ_MivoPropertiesSectionUI4Appearance::RedrawMat() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoPropertiesSectionUI4Appearance::RefreshLayers() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr && workspace->panels) workspace->panels->RefreshLayersSection(false);
}

bool CQZ_MivoPropertiesSectionUI4Appearance::EditSelection(
    std::uint32_t nameId, std::int32_t mode, const std::function<void(SELECTION_SET&)>& change,
    bool refreshLayers) {
    // The common path of the edits: record the old state, run the change, and keep the step only
    // if the change counter moved. Without selected objects it returns false at once, so a caller
    // that has already set the default style changes just that.
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || SelectionCount() < 1) return false;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(nameId);
    if (action != nullptr) {
        // Must come before the change, since it captures the appearance that an undo brings back.
        // In this code the fill edits pass mode 1 and the stroke edits mode 2.
        selection->RecordSimpleAppearanceItems(*action, mode);
        action->BeginEdit(UNDO_EDIT_ITEMS);
    }
    // Counted from here: recording copies objects, which is no change.
    SetChangeCounter(0);
    change(*selection);
    // Read right after the change and then cleared, so that this edit's count does not leak into
    // the next one. A change that counts nothing drops the action and leaves the undo list, the
    // mat and the layers alone.
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    if (changed && action != nullptr) {
        // The items are committed before the edit is ended, and only then does the undo list take
        // ownership.
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        AddUndoAction(std::move(action));
    }
    // Independent of the action: a change made without an undo step still has to be seen.
    if (changed) {
        RedrawMat();
        if (refreshLayers) RefreshLayers();
    }
    return changed;
}

void CQZ_MivoPropertiesSectionUI4Appearance::OnFillKindChanged() {
    STYLE_RECORD* style = GetDefaultStyle();
    const int kind = fillKindList.GetCurSel();
    if (kind < 0) return;
    // The old kind and the mixed state are noted before the list is altered, because the mixed
    // state is known only from the row count. RestoreFillDisplay needs both if the pattern dialog
    // is cancelled.
    const std::int32_t previousKind = fillButton.kind;
    const bool previousMixed = fillKindList.GetCount() > kFillKindRows;
    if (kind == FILL_TYPE_MIXED) {
        // The mixed row changes no object; the button stays hidden.
        ShowWindow(fillButton.window, SW_HIDE);
        return;
    }
    if (style != nullptr) style->fillType = kind;
    // The mixed row is the last one, so removing it does not shift the index of the chosen kind.
    SetFillKindMixed(false);
    fillKindList.SetCurSel(kind);
    SELECTION_SET* selection = Selection();
    const bool selected = selection != nullptr && SelectionCount() >= 1;
    if (!selected) {
        // With nothing selected, the new kind belongs only to the default style and the button.
        ShowFill(kind, nullptr);
        return;
    }
    if (kind == FILL_TYPE_PATTERN) {
        CQZ_PatternFillRecord* pattern = nullptr;
        selection->GetCommonPatternFill(pattern);
        if (pattern == nullptr || !HasPicture(PatternPicture(pattern))) {
            // The kind changes once a pattern is chosen: the dialog finishes
            // the step, or the step is undone.
            std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(res::IDS_UNDO_FILL);
            if (action != nullptr) {
                // Does the opening half of EditSelection by hand, because the step has to stay
                // open while the dialog runs.
                selection->RecordSimpleAppearanceItems(*action, 1);
                action->BeginEdit(UNDO_EDIT_ITEMS);
            }
            SetChangeCounter(0);
            selection->SetFillType(kind);
            shownFillKind = previousKind;
            shownFillMixed = previousMixed;
            ChoosePatternFromKindChange(std::move(action));
            return;
        }
    }
    EditSelection(
        res::IDS_UNDO_FILL, 1,
        [&](SELECTION_SET& objects) {
            // The kind is set before the gradient, and both run inside one EditSelection call, so
            // a single undo takes back the two together.
            objects.SetFillType(kind);
            // Objects without a gradient get a new default one, in the same step.
            CQZ_MivoGradient* gradient = nullptr;
            if (kind != FILL_TYPE_GRADIENT) return;
            objects.GetCommonGradient(gradient);
            if (gradient != nullptr) return;
            const CQZ_MivoGradient fresh;
            objects.SetGradient(&fresh);
        },
        true);
    // Comes after the edit, so that the button shows what the objects hold now.
    ShowFill(kind, selection);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ChoosePatternFromKindChange(
    std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    // True only while the dialog call is running; it is cleared before the answer is examined.
    patternFromKindChange = true;
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    bool chosen = false;
    if (workspace != nullptr && factory != nullptr)
        chosen = factory->ChoosePatternFill(*workspace, &fillButton, action);
    patternFromKindChange = false;
    if (chosen) {
        // The dialog applied the pattern and took the action.
        if (action != nullptr && GetChangeCounter() != 0) {
            // Reached when the dialog left the action with the caller and changes were counted.
            // The step opened in OnFillKindChanged is then finished here.
            action->CommitItems();
            action->EndEdit(UNDO_EDIT_ITEMS);
            AddUndoAction(std::move(action));
        }
        SetChangeCounter(0);
        RedrawMat();
        RefreshLayers();
        return;
    }
    // Cancelled: the objects get their fill kinds back.
    if (action != nullptr) {
        // The step is completed and then undone right away. It is never added to the undo list and
        // is destroyed on return, so a cancelled choice leaves no trace there. A missing workspace
        // or dialog factory takes this path as well.
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        action->Undo();
    }
    SetChangeCounter(0);
    // Follows the undo, because ShowFill reads its values from the objects, which must have their
    // old fill back by then.
    RestoreFillDisplay();
    RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4Appearance::RestoreFillDisplay() {
    fillButton.kind = shownFillKind;
    // The row is added or removed before the selection below: with mixed kinds, row 4 has to exist
    // before it can be selected.
    SetFillKindMixed(shownFillMixed);
    fillKindList.SetCurSel(shownFillMixed ? kFillKindRows : shownFillKind);
    if (SELECTION_SET* selection = Selection(); selection != nullptr && !shownFillMixed)
        ShowFill(shownFillKind, selection);
    // Repeats the rule for the button: hidden for mixed kinds, shown for a definite one, also when
    // there was no selection to draw from.
    ShowWindow(fillButton.window, shownFillMixed ? SW_HIDE : SW_SHOW);
}

void CQZ_MivoPropertiesSectionUI4Appearance::OnStrokeKindChanged() {
    STYLE_RECORD* style = GetDefaultStyle();
    const int kind = strokeKindList.GetCurSel();
    if (kind < 0) return;
    if (kind == STROKE_TYPE_MIXED) {
        // The mixed row is no kind that could be applied, so neither the default style nor an
        // object changes.
        ShowWindow(strokeButton.window, SW_HIDE);
        return;
    }
    if (style != nullptr) style->strokeType = kind;
    SetStrokeKindMixed(false);
    strokeKindList.SetCurSel(kind);
    SELECTION_SET* selection = Selection();
    const bool selected = selection != nullptr && SelectionCount() >= 1;
    if (selected)
        EditSelection(res::IDS_UNDO_STROKE, 2,
                      [&](SELECTION_SET& objects) { objects.SetStrokeType(kind); }, true);
    // Unlike a pattern fill, a pen stroke needs no dialog: ShowStroke finds the nearest pen when
    // the objects have none. A null selection makes it work from the default style alone.
    ShowStroke(kind, selected ? selection : nullptr);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyFillColor() {
    // The button's colour counts only while it shows a plain colour; with another kind on display
    // the command is ignored.
    if (fillButton.kind != FILL_TYPE_COLOR) return;
    const CQZ_Color colour = fillButton.color;
    // The default is set before EditSelection and whatever that returns, so a colour chosen with
    // nothing selected is kept.
    if (STYLE_RECORD* style = GetDefaultStyle()) style->fillColor = colour;
    EditSelection(
        res::IDS_CUT_FILL_COLOR, 1,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetFillColor(colour);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyStrokeColor() {
    // The same guard as for the fill: a button showing a pen or no stroke does not give its colour
    // to the objects.
    if (strokeButton.kind != STROKE_TYPE_COLOR) return;
    const CQZ_Color colour = strokeButton.color;
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeColor = colour;
    EditSelection(
        res::IDS_CUT_STROKE_COLOR, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeColor(colour);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyFillOpacity() {
    // The slider is the single source of the value, for dragging and for typing alike. Position 38
    // puts 38 in the box and gives an alpha of 0.38.
    const int position = SliderPosition(fillOpacitySlider.window);
    fillOpacityBox.SetInt(position, true);
    const double alpha = position / 100.0;
    if (STYLE_RECORD* style = GetDefaultStyle()) style->fillAlpha = alpha;
    EditSelection(
        res::IDS_UNDO_FILL, 1,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetFillAlpha(alpha);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyStrokeOpacity() {
    // The stroke's counterpart of ApplyFillOpacity. A typed value has already been moved to the
    // slider by OnControlNotify.
    const int position = SliderPosition(strokeOpacitySlider.window);
    strokeOpacityBox.SetInt(position, true);
    const double alpha = position / 100.0;
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeAlpha = alpha;
    EditSelection(
        res::IDS_UNDO_STROKE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeAlpha(alpha);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyStrokeWidth() {
    std::u16string text;
    widthBox.GetTextString(text);
    const double width = ReadStrokeWidth(text);
    // Written as a negated comparison so that a value that is not a number fails too; 0, negative
    // and infinite widths are also refused.
    if (!(width > 0.0) || !std::isfinite(width)) {
        // Not a width: the box shows the last one again.
        if (STYLE_RECORD* style = GetDefaultStyle()) ShowWidth(style->strokeWidth);
        return;
    }
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeWidth = width;
    EditSelection(
        res::IDS_UNDO_STROKE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeWidth(width);
        },
        true);
    // Shows the width that was applied, already converted, in place of the text as typed.
    ShowWidth(width);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyMiterLimit() {
    double miter = 0.0;
    // Text that is no number, or a negative or infinite one, changes neither the default style nor
    // the objects.
    if (!miterBox.GetDouble(miter) || !std::isfinite(miter) || miter < 0.0) return;
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeMiter = miter;
    EditSelection(
        res::IDS_UNDO_STROKE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeMiter(miter);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyJoin(std::uint32_t controlId) {
    // Control 1917 gives 1, 1918 gives 2, and 1916 falls through to 0. These values are also the
    // button indices for CheckOne, which keeps exactly one of the three checked.
    const int join = controlId == 1917 ? 1 : controlId == 1918 ? 2 : 0;
    CheckOne(joinButtons, join);
    miterBox.Enable(join == 0);
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeJoin = join;
    EditSelection(
        res::IDS_UNDO_STROKE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeJoin(join);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyCap(std::uint32_t controlId) {
    // The same scheme as for the joins: 1412 gives 1, 1413 gives 2, and 1411 gives 0.
    const int cap = controlId == 1412 ? 1 : controlId == 1413 ? 2 : 0;
    CheckOne(capButtons, cap);
    if (STYLE_RECORD* style = GetDefaultStyle()) style->strokeCap = cap;
    EditSelection(
        res::IDS_UNDO_STROKE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetStrokeCap(cap);
        },
        true);
}

void CQZ_MivoPropertiesSectionUI4Appearance::ApplyLineStyle() {
    const std::vector<DASH_PATTERN*> styles = LineStyles();
    const int row = lineStyleList.GetCurSel();
    // An empty choice or a row beyond the current set gives null, which is passed on to the
    // objects as it is.
    DASH_PATTERN* style =
        row >= 0 && static_cast<std::size_t>(row) < styles.size() ? styles[row] : nullptr;
    const bool changed = EditSelection(
        res::IDS_UNDO_LINE_STYLE, 2,
        [&](SELECTION_SET& objects) {
            for (CQZ_MivoObject* object : objects.objects) object->SetCustomStroke(style, false);
        },
        false);
    // EditSelection redraws only when it counted a change. After EditLineStyle the objects may
    // already use this very pattern, so nothing counts as changed although its look may differ;
    // the mat is therefore redrawn here.
    if (!changed) RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4Appearance::EditLineStyle() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (workspace == nullptr || factory == nullptr) return;
    std::vector<DASH_PATTERN*> styles = LineStyles();
    const int row = lineStyleList.GetCurSel();
    DASH_PATTERN* style =
        row >= 0 && static_cast<std::size_t>(row) < styles.size() ? styles[row] : nullptr;
    // False ends the method with the list and the objects as they were.
    if (!factory->EditLineStyle(*workspace, style)) return;
    // The dialog may have altered the set, so the rows are rebuilt and the style's row is looked
    // up again by pointer instead of reusing the old index. Row 0 is taken if the style is no
    // longer there.
    FillLineStyleList();
    styles = LineStyles();
    const auto it = std::find(styles.begin(), styles.end(), style);
    lineStyleList.SetCurSel(it != styles.end() ? static_cast<int>(it - styles.begin()) : 0);
    // Applies whichever row is selected now to the objects, through the same path as a choice by
    // the user.
    ApplyLineStyle();
}

void CQZ_MivoPropertiesSectionUI4Appearance::ChoosePenColor(CQZ_MivoControlStrokeButton4& button) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (workspace == nullptr || factory == nullptr) return;
    ShowWorkspaceDialog(*workspace, WORKSPACE_DIALOG_PEN_COLOR,
                        factory->CreatePenColorDialog(*workspace, &button));
}

void CQZ_MivoPropertiesSectionUI4Appearance::ChoosePattern(CQZ_MivoControlFillButton4& button) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (workspace == nullptr || factory == nullptr) return;
    // An empty action: no change of kind is pending here, in contrast to
    // ChoosePatternFromKindChange, which passes the step it has begun.
    std::unique_ptr<CQZ_UndoAction_Mivo> none;
    factory->ChoosePatternFill(*workspace, &button, none);
}

void CQZ_MivoPropertiesSectionUI4Appearance::EditGradient(CQZ_MivoControlFillButton4& button) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (workspace == nullptr || factory == nullptr) return;
    factory->EditGradient(*workspace, &button);
}
