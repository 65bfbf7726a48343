// The Scale dialog.
#include "dialogs/transform/scale_dialog.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Below this extent (inches) an axis has nothing to scale: dividing by it
// would send infinities into the objects.
constexpr double kScaleUsableExtent = 1e-6;

// The comparison is strict and false for NaN too, so a horizontal line with height 0 counts as
// having no extent.
bool ScaleUsable(double extent) {
    return extent > kScaleUsableExtent;
}

// A wanted extent that is no number, zero or negative, or on an axis
// without extent, keeps the original one.
double ScaleTarget(double wanted, double original) {
    // The original's own check comes first, so an unusable axis keeps its extent whatever was
    // typed. With an original width of 2, a wanted 0 gives 2 and a wanted 3 gives 3.
    if (!ScaleUsable(original) || !std::isfinite(wanted) || wanted <= 0.0) return original;
    return wanted;
}

}  // namespace

// Targets are always worked out from the sizes and bounds stored at opening, never from the
// current ones. That is why ApplyStep needs no restore first: 50 % applied twice to 4 inches gives
// 2 inches both times.
CQZ_MivoObjectScaleDialog::CQZ_MivoObjectScaleDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_MivoObjectTransformDialog(owner, res::IDS_UNDO_SCALE_OBJECT, res::IDC_SCALE_APPLY) {}

bool CQZ_MivoObjectScaleDialog::CreateControls() {
    modeList.AttachToDlgItem(res::IDC_SCALE_MODE, window, dialogNumber);
    GiveListRoom(modeList);
    widthBox.AttachToDlgItem(res::IDC_SCALE_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_SCALE_HEIGHT, window, dialogNumber);
    return true;
}

bool CQZ_MivoObjectScaleDialog::InitControls() {
    modeList.ResetContent();
    // The row order must match SCALE_MODE, because the selected index is compared with its values.
    modeList.AddStringById(res::IDS_SCALE_DIMENSIONS);
    modeList.AddStringById(res::IDS_SCALE_PERCENTAGE);
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        // Only a starting range: SetDimensionUnits and SetPercentUnits set the limits and step
        // that fit the unit shown.
        box->CreateSpinArrows(0.1, 99999.0, 0.25);
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    return true;
}

bool CQZ_MivoObjectScaleDialog::IsChecked(std::uint32_t id) {
    return IsDlgButtonChecked(window, static_cast<int>(id)) == BST_CHECKED;
}

// Without a document the unit falls back to inches. The limits 0.1 to 1000 are in the shown unit,
// so they span different real lengths in inches and millimetres.
void CQZ_MivoObjectScaleDialog::SetDimensionUnits() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const DOCUMENT_UNIT_FACTOR unit =
        DocumentUnitFactor(document != nullptr ? document->displayUnits : 0);
    unitFactor = unit.factor;
    // Steps of 0.25 inch, 1 mm or 0.5 cm. Comparing doubles for equality works here because the
    // factors are the very constants DocumentUnitFactor returns.
    const double step = unit.factor == 1.0 ? 0.25 : unit.factor == 25.4 ? 1.0 : 0.5;
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        box->decimalMinimum = 0.1;
        box->decimalMaximum = 1000.0;
        box->decimalStep = step;
        box->SetUnit(unit.boxUnit, false);
    }
}

// Leaves unitFactor alone, as ChangeMode still needs it to turn percentages back into sizes.
void CQZ_MivoObjectScaleDialog::SetPercentUnits() {
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        box->decimalMinimum = 1.0;
        box->decimalMaximum = 1000.0;
        box->decimalStep = 5.0;
        box->SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
    }
}

// Stores converted copies, so resizing the objects later does not alter the map. The keys are
// plain pointers that own nothing and serve only for lookup.
void CQZ_MivoObjectScaleDialog::FillBounds(SELECTION_SET& selection, BOUNDS_MAP& bounds) {
    bounds.clear();
    for (CQZ_MivoObject* object : selection.objects) {
        const BOX_2D& box = object->GetBounds();
        bounds[object] = {box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                          box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
    }
}

void CQZ_MivoObjectScaleDialog::UpdateControls() {
    if (SELECTION_SET* selection = Selection()) {
        FillBounds(*selection, initialBounds);
        selection->BeginTransform();
        selection->GetSize(initialWidth, initialHeight);
        BOX_2D bounds{};
        // These bounds come in internal units, while the stored corner is in inches, the unit
        // MoveTo is given.
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
        initialLeft = bounds.x0 / INTERNAL_UNITS_PER_INCH;
        initialTop = bounds.y0 / INTERNAL_UNITS_PER_INCH;
    }
    currentWidth = initialWidth;
    currentHeight = initialHeight;
    SetDimensionUnits();
    widthBox.SetDouble(initialWidth * unitFactor, 0, 3, true);
    heightBox.SetDouble(initialHeight * unitFactor, 0, 3, true);
    // Describes what the boxes hold at this point, which is sizes. ChangeMode converts only when
    // the mode really changes, so setting the remembered mode here directly would leave sizes
    // standing as percentages.
    currentMode = SCALE_MODE_DIMENSIONS;
    const std::int32_t remembered =
        Memory().scaleMode == SCALE_MODE_PERCENTAGE ? SCALE_MODE_PERCENTAGE : SCALE_MODE_DIMENSIONS;
    modeList.SetCurSel(remembered);
    ChangeMode(remembered);
    if (Memory().scaleKeepProportions)
        CheckDlgButton(window, res::IDC_SCALE_KEEP_PROPORTIONS, BST_CHECKED);
}

// Reads both boxes before the unit is switched, since the numbers only make sense in the old unit.
// For 4 inches shown in millimetres, 50.8 becomes 50.8 / 25.4 / 4 = 0.5, shown as 50 %; the way
// back gives 0.5 * 4 * 25.4 = 50.8.
void CQZ_MivoObjectScaleDialog::ChangeMode(std::int32_t mode) {
    const double shownW = ReadBoxOrKeep(widthBox, widthBox.value);
    const double shownH = ReadBoxOrKeep(heightBox, heightBox.value);
    if (currentMode == SCALE_MODE_DIMENSIONS && mode == SCALE_MODE_PERCENTAGE) {
        // An axis without extent shows 100 %: it is not scaled.
        double w = ScaleUsable(initialWidth) ? shownW / unitFactor / initialWidth : 1.0;
        double h = ScaleUsable(initialHeight) ? shownH / unitFactor / initialHeight : 1.0;
        // Width leads when proportions are kept; height leads only if the selection has no width
        // to measure against.
        if (IsChecked(res::IDC_SCALE_KEEP_PROPORTIONS)) {
            if (ScaleUsable(initialWidth)) {
                h = w;
            } else {
                w = h;
            }
        }
        SetPercentUnits();
        widthBox.SetDouble(w * 100.0, 0, 3, true);
        heightBox.SetDouble(h * 100.0, 0, 3, true);
        // The baseline from which ScaleIndividually tells which box was changed.
        lastWidthPercent = w * 100.0;
        lastHeightPercent = h * 100.0;
    } else if (currentMode == SCALE_MODE_PERCENTAGE && mode == SCALE_MODE_DIMENSIONS) {
        const double w = shownW / 100.0 * initialWidth * unitFactor;
        const double h = shownH / 100.0 * initialHeight * unitFactor;
        SetDimensionUnits();
        widthBox.SetDouble(w, 0, 3, true);
        heightBox.SetDouble(h, 0, 3, true);
    }
    currentMode = mode;
}

bool CQZ_MivoObjectScaleDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if ((commandId & 0xFFFF) == res::IDC_SCALE_MODE) {
        // Other notifications from the list are swallowed without effect. No selection counts as
        // Dimensions.
        if (HIWORD(message.wParam) == CBN_SELCHANGE)
            ChangeMode(modeList.GetCurSel() == SCALE_MODE_PERCENTAGE ? SCALE_MODE_PERCENTAGE
                                                                     : SCALE_MODE_DIMENSIONS);
        return true;
    }
    return CQZ_MivoObjectTransformDialog::OnCommand(commandId, message);
}

// Reached from a box's value change and from RunDefaultOnEnter. It only brings the boxes into line
// and changes no object; the result is false on every path.
bool CQZ_MivoObjectScaleDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    const bool widthChanged = changed == widthBox.window;
    if (!widthChanged && changed != heightBox.window) return false;
    CQZ_ControlEditBoxMeasure& box = widthChanged ? widthBox : heightBox;
    CQZ_ControlEditBoxMeasure& other = widthChanged ? heightBox : widthBox;
    double v = 0.0;
    if (!box.GetDouble(v)) return false;
    const bool percentage = currentMode == SCALE_MODE_PERCENTAGE;
    if (percentage) {
        box.SetDouble(v, 0, 2, true);
        (widthChanged ? lastWidthPercent : lastHeightPercent) = v;
    } else {
        box.SetDouble(v, 0, 3, true);
    }
    if (!IsChecked(res::IDC_SCALE_KEEP_PROPORTIONS)) return false;
    // With proportions kept, both axes share one percentage, so the value is copied and both
    // baselines move together.
    if (percentage) {
        other.SetDouble(v, 0, 2, true);
        (widthChanged ? lastHeightPercent : lastWidthPercent) = v;
    } else if (!IsChecked(res::IDC_SCALE_INDIVIDUALLY)) {
        // The other side follows the selection's original ratio. With 4 by 2 inches in
        // millimetres, a width of 50.8 gives 50.8 / 25.4 * 2 * 25.4 / 4 = 25.4. When scaling
        // individually this is skipped, as each object has a ratio of its own.
        const double from = widthChanged ? initialWidth : initialHeight;
        const double to = widthChanged ? initialHeight : initialWidth;
        // Without an extent to follow from, the other box keeps its value.
        if (ScaleUsable(from)) other.SetDouble(v / unitFactor * to * unitFactor / from, 0, 3, true);
    }
    return false;
}

// The bounds are passed in because the current page uses those from opening and every other page
// uses its own.
void CQZ_MivoObjectScaleDialog::ScaleIndividually(SELECTION_SET& selection,
                                                  const BOUNDS_MAP& bounds) {
    const bool keep = IsChecked(res::IDC_SCALE_KEEP_PROPORTIONS);
    double w = ReadBoxOrKeep(widthBox, widthBox.value);
    double h = ReadBoxOrKeep(heightBox, heightBox.value);
    const bool percentage = currentMode == SCALE_MODE_PERCENTAGE;
    // From 100 and 100, boxes reading 50 and 100 give differences of 50 and 0, so 50 wins; on a
    // tie the height is taken.
    if (percentage && keep) {
        // The box changed more from its last percentage decides both.
        const double both =
            std::fabs(w - lastWidthPercent) > std::fabs(h - lastHeightPercent) ? w : h;
        w = h = both;
        widthBox.SetDouble(both, 0, 2, true);
        heightBox.SetDouble(both, 0, 2, true);
        lastWidthPercent = lastHeightPercent = both;
    } else if (!percentage && keep) {
        widthBox.SetDouble(w, 0, 3, true);
        heightBox.SetDouble(h, 0, 3, true);
    }
    // Walks a copy, so the loop does not depend on the selection's list staying unchanged while
    // the objects are modified.
    const std::vector<CQZ_MivoObject*> objects = selection.objects;
    for (CQZ_MivoObject* object : objects) {
        const auto found = bounds.find(object);
        const BOX_2D box = found != bounds.end() ? found->second : BOX_2D{0.0, 0.0, 0.0, 0.0};
        const double ow = box.x1 - box.x0;
        const double oh = box.y1 - box.y0;
        // Percentages work on each object's own extent, sizes are the same for all: widths of 2
        // and 4 inches become 1 and 2 at 50 %, but both become 3 when 3 inches is typed.
        const double nw = ScaleTarget(percentage ? w / 100.0 * ow : w / unitFactor, ow);
        const double nh = ScaleTarget(percentage ? h / 100.0 * oh : h / unitFactor, oh);
        const bool previous = object->GetKeepAspectRatio();
        // The object's own setting is replaced only for the resize and put back below, so the
        // dialog's check box does not stick to the objects.
        if (previous != keep) object->SetKeepAspectRatio(keep);
        object->SetSize(nw, nh);
        // Follows the resize, so that the top-left corner ends where the bounds had it.
        object->SetPosition(box.x0, box.y0);
        if (object->GetKeepAspectRatio() != previous) object->SetKeepAspectRatio(previous);
    }
}

bool CQZ_MivoObjectScaleDialog::ApplyStep(bool refresh) {
    SELECTION_SET* selection = Selection();
    if (IsChecked(res::IDC_SCALE_INDIVIDUALLY)) {
        if (selection != nullptr) ScaleIndividually(*selection, initialBounds);
    } else {
        const bool keep = IsChecked(res::IDC_SCALE_KEEP_PROPORTIONS);
        const double typedW = ReadBoxOrKeep(widthBox, widthBox.value);
        const double typedH = ReadBoxOrKeep(heightBox, heightBox.value);
        const bool percentage = currentMode == SCALE_MODE_PERCENTAGE;
        const double w = ScaleTarget(
            percentage ? typedW / 100.0 * initialWidth : typedW / unitFactor, initialWidth);
        const double h = ScaleTarget(
            percentage ? typedH / 100.0 * initialHeight : typedH / unitFactor, initialHeight);
        // Stored on Apply too, so a later Cancel does not take it back.
        Memory().scaleMode = currentMode;
        Memory().scaleKeepProportions = keep;
        if (selection != nullptr) {
            selection->Resize(w, h, keep, CQZ_Preferences::Global().scale_stroke);
            // Puts the top-left corner back where it was at opening, whatever the resize did to
            // it.
            selection->MoveTo(initialLeft, initialTop);
            // Measured again because the size reached can differ from the one asked for, for
            // instance with proportions kept. The boxes below and the factors in BeforeCommit use
            // this result.
            selection->GetSize(currentWidth, currentHeight);
        }
        if (percentage) {
            widthBox.SetDouble(
                ScaleUsable(initialWidth) ? currentWidth / initialWidth * 100.0 : 100.0, 0, 2,
                true);
            heightBox.SetDouble(
                ScaleUsable(initialHeight) ? currentHeight / initialHeight * 100.0 : 100.0, 0, 2,
                true);
        } else {
            widthBox.SetDouble(currentWidth * unitFactor, 0, 3, true);
            heightBox.SetDouble(currentHeight * unitFactor, 0, 3, true);
        }
    }
    if (refresh) ShowChange();
    return true;
}

// Called by Finish after the current page is recorded and before the items are committed, so all
// pages share one undo step.
void CQZ_MivoObjectScaleDialog::BeforeCommit(CQZ_UndoAction_Mivo& undo) {
    if (!IsChecked(res::IDC_SCALE_ALL_PAGES) || workspace == nullptr) return;
    PROJECT_DOCUMENT* document = workspace->GetCurrentDocument();
    PAGE_DATA* current = workspace->CurrentEditPage();
    if (document == nullptr) return;
    // The factors come from the size really reached: 4 inches grown to 6 gives 1.5, and a
    // selection 2 inches wide on another page becomes 3. An axis without extent gets 1.
    const double widthFactor = ScaleUsable(initialWidth) ? currentWidth / initialWidth : 1.0;
    const double heightFactor = ScaleUsable(initialHeight) ? currentHeight / initialHeight : 1.0;
    const bool keep = IsChecked(res::IDC_SCALE_KEEP_PROPORTIONS);
    const bool individually = IsChecked(res::IDC_SCALE_INDIVIDUALLY);
    for (const std::unique_ptr<PAGE_DATA>& page : document->pages) {
        // Already resized and recorded; going on would scale it a second time.
        if (page.get() == current) continue;
        page->SelectAll(true);
        SELECTION_SET* selection = GetPageSelection(page.get());
        if (selection == nullptr) continue;
        // Saves the state before the change, which must happen ahead of any resize for the
        // recorded items to have something to go back to.
        selection->BeginTransform();
        if (individually) {
            BOUNDS_MAP bounds;
            FillBounds(*selection, bounds);
            ScaleIndividually(*selection, bounds);
        } else {
            BOX_2D box{};
            // Taken before Resize, since the corner is needed afterwards to move the objects back
            // to it.
            selection->GetBounds(box, SELECTION_BOUNDS_ALL);
            double width = 0.0, height = 0.0;
            selection->GetSize(width, height);
            selection->Resize(width * widthFactor, height * heightFactor, keep,
                              CQZ_Preferences::Global().scale_stroke);
            selection->MoveTo(box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH);
        }
        selection->RecordTransformItems(undo);
    }
}
