// The option sections: number boxes, check boxes and drop lists bound to
// the tool options of the preferences record.
#include "tools/options/option_sections.h"

#include <cmath>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/measure_units.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

// Binds the boxes, check boxes and lists of the options bar to fields of the global preferences
// through tables of getters and setters. Each section's constructor hands its table to the shared
// base, which makes a control per row, attaches it, sets it up and fills it in UpdateControls. A
// changed box goes through Commit, which converts, checks, stores and shows the value again;
// checks and lists are stored in OnCommand. AfterStore then has the current tool re-read its
// options if the section asked for that. Lengths are stored in inches, and unitFactor links them
// to the number shown.
CQZ_Preferences& Prefs() { return CQZ_Preferences::Global(); }

}  // namespace

// Builds the control objects in table order; they are tied to dialog items only later, in
// CreateControls. The last argument decides whether AfterStore reaches the current tool.
CQZ_MivoFooterOptionSection::CQZ_MivoFooterOptionSection(CQZ_MivoFooterUI* footer,
                                                         std::vector<OPTION_BOX_SPEC> boxSpecs,
                                                         std::vector<OPTION_CHECK_SPEC> checkSpecs,
                                                         std::vector<OPTION_LIST_SPEC> listSpecs,
                                                         bool apply)
    : CQZ_MivoFooterSectionUI(footer), applyOptions(apply) {
    for (const OPTION_BOX_SPEC& spec : boxSpecs) {
        BOX box{spec, nullptr};
        // Only these two kinds are given a unit later, percent in InitControls and length in
        // UpdateControls, so they are made as measure boxes.
        if (spec.kind == OPTION_BOX_LENGTH || spec.kind == OPTION_BOX_PERCENT)
            box.control = std::make_unique<CQZ_ControlEditBoxMeasure>();
        else
            box.control = std::make_unique<CQZ_ControlEditBox>();
        boxes.push_back(std::move(box));
    }
    for (const OPTION_CHECK_SPEC& spec : checkSpecs)
        checks.push_back(CHECK{spec, std::make_unique<CQZ_ControlCheckBox>()});
    for (const OPTION_LIST_SPEC& spec : listSpecs)
        lists.push_back(LIST{spec, std::make_unique<CQZ_ControlDropList>()});
}

CQZ_MivoFooterOptionSection::~CQZ_MivoFooterOptionSection() = default;

// Searches the table by item id. The section keeps ownership, so the pointer is good only as long
// as the section lives.
CQZ_ControlEditBox* CQZ_MivoFooterOptionSection::Box(std::uint32_t itemId) const {
    for (const BOX& box : boxes)
        if (box.spec.itemId == itemId) return box.control.get();
    return nullptr;
}

CQZ_ControlDropList* CQZ_MivoFooterOptionSection::List(std::uint32_t itemId) const {
    for (const LIST& list : lists)
        if (list.spec.itemId == itemId) return list.control.get();
    return nullptr;
}

CQZ_ControlCheckBox* CQZ_MivoFooterOptionSection::Check(std::uint32_t itemId) const {
    for (const CHECK& check : checks)
        if (check.spec.itemId == itemId) return check.control.get();
    return nullptr;
}

bool CQZ_MivoFooterOptionSection::CreateControls() {
    for (BOX& box : boxes) box.control->AttachToDlgItem(box.spec.itemId, window, dialogNumber);
    for (CHECK& check : checks)
        check.control->AttachToDlgItem(check.spec.itemId, window, dialogNumber);
    for (LIST& list : lists) list.control->AttachToDlgItem(list.spec.itemId, window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterOptionSection::InitControls() {
    for (BOX& box : boxes) {
        CQZ_ControlEditBox& control = *box.control;
        // The kind's own number is the filter mode, 4 for whole and 6 for decimal, so renumbering
        // the enum would change what these boxes filter.
        if (box.spec.kind == OPTION_BOX_WHOLE || box.spec.kind == OPTION_BOX_DECIMAL)
            control.SetFilterMode(static_cast<std::uint32_t>(box.spec.kind));
        // The percent unit never depends on the document, so it is set once here; length boxes get
        // theirs in UpdateControls.
        if (box.spec.kind == OPTION_BOX_PERCENT)
            control.SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
        // These limits are handed to the arrows alone. Commit tests a value against the row's
        // check and not against this range.
        control.CreateSpinArrows(box.spec.minimum, box.spec.maximum, box.spec.step);
        control.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &control);
        // Added with OR so that flags already set on the control stay.
        if (box.spec.enterCommits) control.returnFlags |= EDIT_RETURN_NOTIFIES;
        AddDialogNotifyHandler(control.valueEvent, this);
    }
    for (LIST& list : lists) {
        // Emptying the list first keeps a second run from doubling the rows.
        list.control->ResetContent();
        // The row index is what gets stored, so the order of these entries gives the stored number
        // its meaning; string table rows come before literal texts.
        for (std::uint32_t id : list.spec.stringIds) list.control->AddStringById(id);
        for (const char16_t* text : list.spec.texts) list.control->AddString(text);
    }
    // Filling comes last, because a list needs its rows before one can be selected. The call is
    // virtual, so a derived section's own update runs here too.
    UpdateControls();
    return true;
}

// Converts from the stored form to the shown one; Commit does the reverse, and the two must change
// together.
void CQZ_MivoFooterOptionSection::ShowStored(BOX& box) {
    const double stored = box.spec.get(Prefs());
    switch (box.spec.kind) {
    // The cast drops a fraction, so a stored 12.7 shows as 12.
    case OPTION_BOX_WHOLE: box.control->SetInt(static_cast<int>(stored), true); break;
    case OPTION_BOX_DECIMAL: box.control->SetDouble(stored, 0, box.spec.decimals, true); break;
    case OPTION_BOX_LENGTH:
        // A stored 0.25 inch in a millimetre document shows as 0.25 * 25.4 = 6.35.
        box.control->SetDouble(stored * unitFactor, 0, box.spec.decimals, true);
        break;
    case OPTION_BOX_PERCENT:
        // A stored share of 0.5 shows as 50.
        box.control->SetDouble(stored * 100.0, 0, box.spec.decimals, true);
        break;
    }
}

void CQZ_MivoFooterOptionSection::UpdateControls() {
    // Without a document, or with a unit DocumentUnitFactor refuses, the earlier factor and box
    // units stay in force; the factor starts at 1.0, which is plain inches.
    if (PROJECT_DOCUMENT* document = Document()) {
        const char16_t* unitText = nullptr;
        const CQZ_DisplayUnits unit = DocumentDisplayUnits(document);
        if (DocumentUnitFactor(unit, unitFactor, unitText)) {
            for (BOX& box : boxes)
                if (box.spec.kind == OPTION_BOX_LENGTH)
                    box.control->SetUnit(static_cast<int>(MeasureUnitOf(unit)), false);
        }
    }
    // Must follow the unit step above, since length boxes are shown through unitFactor.
    for (BOX& box : boxes) ShowStored(box);
    for (CHECK& check : checks)
        if (check.control->window != nullptr)
            SendMessageW(check.control->window, BM_SETCHECK,
                         check.spec.get(Prefs()) ? BST_CHECKED : BST_UNCHECKED, 0);
    // The stored number is used directly as the row to select.
    for (LIST& list : lists) list.control->SetCurSel(list.spec.get(Prefs()));
}

// Takes a value from box to preferences. False means nothing was stored, either because the box
// held no number or because the check refused it; the star section relies on this result before
// moving its slider.
bool CQZ_MivoFooterOptionSection::Commit(BOX& box) {
    double shown = 0.0;
    if (!box.control->GetDouble(shown)) return false;  // an empty box commits nothing
    double value = shown;
    // Back to inches with the factor the box was shown in: 6.35 in a millimetre document gives
    // 6.35 / 25.4 = 0.25.
    if (box.spec.kind == OPTION_BOX_LENGTH) value = shown / unitFactor;
    if (box.spec.kind == OPTION_BOX_PERCENT) value = shown / 100.0;
    // Cuts toward zero rather than rounding, so 7.9 is stored as 7.
    if (box.spec.kind == OPTION_BOX_WHOLE) value = static_cast<int>(shown);
    // The checks see the converted value. Zero fails OPTION_ABOVE_ZERO but passes
    // OPTION_NOT_NEGATIVE, and even OPTION_TAKE_ANY still needs a finite number.
    const bool refused = !std::isfinite(value) ||
                         (box.spec.check == OPTION_ABOVE_ZERO && !(value > 0)) ||
                         (box.spec.check == OPTION_NOT_NEGATIVE && !(value >= 0));
    if (refused) {
        // Puts the last stored value back, so the box does not go on showing a number that is not
        // in force.
        ShowStored(box);
        return false;
    }
    box.spec.set(Prefs(), value);
    ShowStored(box);  // in the box's own form
    // Comes after the setter because the tool is to read the new value from the preferences.
    AfterStore();
    return true;
}

void CQZ_MivoFooterOptionSection::AfterStore() {
    // Sections built with false stop at storing; their tool is not told from here.
    if (applyOptions) ApplyToolOptions();
}

void CQZ_MivoFooterOptionSection::OnEditValueChanged(CQZ_ControlEditBox* changed) {
    // Matches by control object, so a box outside the table is ignored. Commit is virtual, which
    // lets the star section add its slider step.
    for (BOX& box : boxes)
        if (box.control.get() == changed) Commit(box);
}

bool CQZ_MivoFooterOptionSection::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    // A box not yet attached may have a null window, so a null handle must be ruled out before
    // comparing or it could match that box.
    for (BOX& box : boxes)
        if (changed != nullptr && box.control->window == changed)
            OnEditValueChanged(box.control.get());
    return true;
}

bool CQZ_MivoFooterOptionSection::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const WORD code = HIWORD(message.wParam);
    for (CHECK& check : checks) {
        if (check.spec.itemId != commandId || check.control->window == nullptr) continue;
        // Stores the state the control reports, whatever the notification code, instead of
        // flipping the stored flag.
        check.spec.set(Prefs(),
                       SendMessageW(check.control->window, BM_GETCHECK, 0, 0) == BST_CHECKED);
        AfterStore();
        return true;
    }
    for (LIST& list : lists) {
        // Lists react to a selection change only; their other notifications fall through and are
        // returned as not handled.
        if (list.spec.itemId != commandId || code != CBN_SELCHANGE) continue;
        const int index = list.control->GetCurSel();
        // A negative index means no row is selected. The stored choice then stays, yet the command
        // still counts as handled.
        if (index >= 0) {
            list.spec.set(Prefs(), index);
            AfterStore();
        }
        return true;
    }
    return false;
}

// --- The sections ----------------------------------------------------------------------------

CQZ_MivoFooterSectionUI_ToolArrow::CQZ_MivoFooterSectionUI_ToolArrow(CQZ_MivoFooterUI* footer)
    : CQZ_MivoFooterOptionSection(
          footer, {}, {},
          {{res::IDC_FOOTER_HANDLES,
            {res::IDS_HANDLES_BASIC, res::IDS_HANDLES_ADVANCED},
            {},
            [](const CQZ_Preferences& p) { return p.grip_mode; },
            [](CQZ_Preferences& p, std::int32_t v) { p.grip_mode = v; }}},
          false) {}

// Replaces the base handling: besides storing the row, a change of handles must reload the grip
// icons and redraw the mat, which AfterStore does not do.
bool CQZ_MivoFooterSectionUI_ToolArrow::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    // The handles list re-reads its selection on any notification.
    if (commandId != res::IDC_FOOTER_HANDLES) return false;
    // The lookup cannot give null here, since the constructor's table holds this very item.
    const int index = List(res::IDC_FOOTER_HANDLES)->GetCurSel();
    if (index < 0) return true;
    // Stored before the workspace is looked up, so the choice is kept even when there is nothing
    // to redraw.
    Prefs().grip_mode = index;
    CQZ_ToolWorkspace* workspace = Workspace();
    if (workspace == nullptr) return true;
    // The icons are loaded ahead of the redraw so that it can paint the new ones.
    if (CQZ_MivoControlMatUI* view = workspace->GetMatView()) view->LoadGripIcons(index);
    workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

CQZ_MivoFooterSectionUI_ToolFreehand::CQZ_MivoFooterSectionUI_ToolFreehand(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_FREEHAND_SMOOTH, OPTION_BOX_WHOLE, 0, 100, 1, OPTION_TAKE_ANY, 0, false,
            [](const CQZ_Preferences& p) { return p.freehand_smooth; },
            [](CQZ_Preferences& p, double v) { p.freehand_smooth = v; }}},
          {}, {}, false) {}

// The arrow limits and step count in the shown unit: in a millimetre document one step is 0.25 mm,
// stored as 0.25 / 25.4, about 0.0098 inch.
CQZ_MivoFooterSectionUI_ToolBrush::CQZ_MivoFooterSectionUI_ToolBrush(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_BRUSH_SIZE, OPTION_BOX_LENGTH, 0.1, 99999, 0.25, OPTION_ABOVE_ZERO, 3,
            false, [](const CQZ_Preferences& p) { return p.brush_thick; },
            [](CQZ_Preferences& p, double v) { p.brush_thick = v; }}},
          {}, {}, false) {}

// Uses all three tables at once. The shape is stored as its row, 0 for circle and 1 for square, so
// the two string ids must keep this order.
CQZ_MivoFooterSectionUI_ToolErase::CQZ_MivoFooterSectionUI_ToolErase(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_ERASER_SIZE, OPTION_BOX_LENGTH, 0.1, 99999, 0.25, OPTION_ABOVE_ZERO, 3,
            false, [](const CQZ_Preferences& p) { return p.erase_thick; },
            [](CQZ_Preferences& p, double v) { p.erase_thick = v; }}},
          {{res::IDC_FOOTER_ERASER_KEEP_CLOSED,
            [](const CQZ_Preferences& p) { return p.erase_keep_closed; },
            [](CQZ_Preferences& p, bool v) { p.erase_keep_closed = v; }},
           {res::IDC_FOOTER_ERASER_INVERSE, [](const CQZ_Preferences& p) { return p.erase_inverse; },
            [](CQZ_Preferences& p, bool v) { p.erase_inverse = v; }}},
          {{res::IDC_FOOTER_ERASER_SHAPE,
            {res::IDS_ERASER_CIRCLE, res::IDS_ERASER_SQUARE},
            {},
            [](const CQZ_Preferences& p) { return p.erase_shape; },
            [](CQZ_Preferences& p, std::int32_t v) { p.erase_shape = v; }}},
          false) {}

// The rows are literal texts, so the string id list stays empty. The stored sample is 0 for fill
// and stroke, 1 for fill and 2 for stroke.
CQZ_MivoFooterSectionUI_ToolEyeDropper::CQZ_MivoFooterSectionUI_ToolEyeDropper(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f, {}, {},
          {{res::IDC_FOOTER_DROPPER_SAMPLE,
            {},
            {u"Fill and Stroke", u"Fill", u"Stroke"},
            [](const CQZ_Preferences& p) { return p.dropper_sample; },
            [](CQZ_Preferences& p, std::int32_t v) { p.dropper_sample = v; }}},
          false) {}

CQZ_MivoFooterSectionUI_ToolShapeRoundRect::CQZ_MivoFooterSectionUI_ToolShapeRoundRect(
    CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_CORNER_RADIUS, OPTION_BOX_LENGTH, 0.01, 100, 0.1, OPTION_TAKE_ANY, 3,
            true, [](const CQZ_Preferences& p) { return p.shape_rrect_radius; },
            [](CQZ_Preferences& p, double v) { p.shape_rrect_radius = v; }}},
          {}, {}, true) {}

// The field is an integer while every box getter and setter works in double, hence the casts;
// Commit has already cut the fraction, so the cast back loses nothing.
CQZ_MivoFooterSectionUI_ToolShapePolygon::CQZ_MivoFooterSectionUI_ToolShapePolygon(
    CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_POLYGON_CORNERS, OPTION_BOX_WHOLE, 1, 50, 1, OPTION_TAKE_ANY, 0, true,
            [](const CQZ_Preferences& p) { return static_cast<double>(p.shape_poly_corners); },
            [](CQZ_Preferences& p, double v) { p.shape_poly_corners = static_cast<int>(v); }}},
          {}, {}, true) {}

// The three boxes share one array: slot 0 holds turns, slot 1 divergence and slot 2 the inner
// radius. Only slot 2 is a length in inches and may be zero; the other two are plain decimals
// above zero, so 2.5 turns can be stored.
CQZ_MivoFooterSectionUI_ToolShapeSpiral::CQZ_MivoFooterSectionUI_ToolShapeSpiral(
    CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_SPIRAL_TURNS, OPTION_BOX_DECIMAL, 1, 50, 1, OPTION_ABOVE_ZERO, 2, false,
            [](const CQZ_Preferences& p) { return p.spiralValues[0]; },
            [](CQZ_Preferences& p, double v) { p.spiralValues[0] = v; }},
           {res::IDC_FOOTER_SPIRAL_DIVERGENCE, OPTION_BOX_DECIMAL, 0.1, 100, 0.1, OPTION_ABOVE_ZERO,
            2, false, [](const CQZ_Preferences& p) { return p.spiralValues[1]; },
            [](CQZ_Preferences& p, double v) { p.spiralValues[1] = v; }},
           {res::IDC_FOOTER_SPIRAL_INNER_RADIUS, OPTION_BOX_LENGTH, 0, 100, 0.1,
            OPTION_NOT_NEGATIVE, 3, false,
            [](const CQZ_Preferences& p) { return p.spiralValues[2]; },
            [](CQZ_Preferences& p, double v) { p.spiralValues[2] = v; }}},
          {{res::IDC_FOOTER_SPIRAL_CLOCKWISE, [](const CQZ_Preferences& p) { return p.spiralFlag; },
            [](CQZ_Preferences& p, bool v) { p.spiralFlag = v; }}},
          {}, true) {}

CQZ_MivoFooterSectionUI_ToolStencilBridge::CQZ_MivoFooterSectionUI_ToolStencilBridge(
    CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_STENCIL_SIZE, OPTION_BOX_LENGTH, 0.1, 99999, 0.25, OPTION_TAKE_ANY, 3,
            false, [](const CQZ_Preferences& p) { return p.stencil_width; },
            [](CQZ_Preferences& p, double v) { p.stencil_width = v; }}},
          {}, {}, false) {}

CQZ_MivoFooterSectionUI_ToolCrop::CQZ_MivoFooterSectionUI_ToolCrop(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f, {},
          {{res::IDC_FOOTER_CROP_SELECTION,
            [](const CQZ_Preferences& p) { return p.crop_selection; },
            [](CQZ_Preferences& p, bool v) { p.crop_selection = v; }}},
          {}, false) {}

// --- The star section ------------------------------------------------------------------------

CQZ_MivoFooterSectionUI_ToolShapeStar::CQZ_MivoFooterSectionUI_ToolShapeStar(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterOptionSection(
          f,
          {{res::IDC_FOOTER_STAR_POINTS, OPTION_BOX_WHOLE, 1, 50, 1, OPTION_TAKE_ANY, 0, false,
            [](const CQZ_Preferences& p) { return static_cast<double>(p.shape_star_pts); },
            [](CQZ_Preferences& p, double v) { p.shape_star_pts = static_cast<int>(v); }},
           {res::IDC_FOOTER_STAR_PERCENT, OPTION_BOX_PERCENT, 1, 100, 1, OPTION_TAKE_ANY, 2, false,
            [](const CQZ_Preferences& p) { return p.shape_star_radius; },
            [](CQZ_Preferences& p, double v) { p.shape_star_radius = v; }}},
          {}, {}, true) {}

bool CQZ_MivoFooterSectionUI_ToolShapeStar::CreateControls() {
    CQZ_MivoFooterOptionSection::CreateControls();
    slider.AttachToDlgItem(res::IDC_FOOTER_STAR_SLIDER, window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolShapeStar::InitControls() {
    // The range is set before the base setup runs, because that ends in UpdateControls, which
    // places the thumb within it.
    if (slider.window != nullptr) SendMessageW(slider.window, TBM_SETRANGE, true, MAKELPARAM(0, 100));
    return CQZ_MivoFooterOptionSection::InitControls();
}

void CQZ_MivoFooterSectionUI_ToolShapeStar::UpdateControls() {
    CQZ_MivoFooterOptionSection::UpdateControls();
    // The thumb holds whole percents and the cast drops the rest: a radius of 0.385 gives 38.5 and
    // puts it at 38, while the box still shows 38.5.
    if (slider.window != nullptr)
        SendMessageW(slider.window, TBM_SETPOS, true,
                     static_cast<LPARAM>(Prefs().shape_star_radius * 100.0));
}

// Keeps the slider in step with a typed percentage. The base has by then stored the value and told
// the tool, so only the thumb is left to move.
bool CQZ_MivoFooterSectionUI_ToolShapeStar::Commit(BOX& box) {
    if (!CQZ_MivoFooterOptionSection::Commit(box)) return false;
    // The points box passes through here as well and must not touch the slider.
    if (box.spec.itemId == res::IDC_FOOTER_STAR_PERCENT && slider.window != nullptr)
        SendMessageW(slider.window, TBM_SETPOS, true,
                     static_cast<LPARAM>(Prefs().shape_star_radius * 100.0));
    return true;
}

// The slider's way into the preferences bypasses Commit: the position is already a whole percent,
// so it is written to the box and the radius directly.
void CQZ_MivoFooterSectionUI_ToolShapeStar::OnSliderMoved() {
    if (slider.window == nullptr) return;
    const auto position = static_cast<int>(SendMessageW(slider.window, TBM_GETPOS, 0, 0));
    if (CQZ_ControlEditBox* percent = Box(res::IDC_FOOTER_STAR_PERCENT))
        percent->SetDouble(position, 0, 2, true);
    // Turns the percent position back into a share, so 38 is stored as 0.38.
    Prefs().shape_star_radius = position / 100.0;
    ApplyToolOptions();
}

bool CQZ_MivoFooterSectionUI_ToolShapeStar::OnHScroll(WPARAM, HWND control) {
    // The null test keeps a scroll without a control from matching a slider that has no window.
    if (control != nullptr && control == slider.window) OnSliderMoved();
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolShapeStar::OnCommand(std::uint32_t commandId,
                                                      DIALOG_MESSAGE& message) {
    // The slider is in none of the base tables, so its id has to be caught before the base looks
    // through them.
    if (commandId == res::IDC_FOOTER_STAR_SLIDER) {
        OnSliderMoved();
        return true;
    }
    return CQZ_MivoFooterOptionSection::OnCommand(commandId, message);
}
