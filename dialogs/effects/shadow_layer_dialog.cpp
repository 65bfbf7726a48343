// The Shadow Layer dialog.
#include "dialogs/effects/shadow_layer_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "shapeops/blur_trace.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The slider runs in 1/96 inch up to three inches.
constexpr int kSliderSteps = 288;
// Sizes in inches that OnInsetToggled puts in when the inset box is ticked or cleared.
constexpr double kInsetSize = 0.05;
constexpr double kOutsetSize = 0.1;
// The variance multiplies the distance of each further layer. A lower limit above zero keeps every
// layer moving, and in the same direction as the first.
constexpr double kMinVariance = 0.1;
constexpr double kMaxVariance = 3.0;
// Stroke grey of the cut line that ApplyShadow makes when print and cut is ticked.
constexpr double kPrintCutGrey = 136.0 / 255.0;

// Upper limit and arrow step of the size box for one document unit; SetUnits picks the row.
struct SIZE_SPIN {
    double maximum;
    double step;
};

// A box that is not attached must not match a notification with a null handle, hence the first
// test.
bool Is(const CQZ_Control& box, LPARAM control) {
    return box.window != nullptr && reinterpret_cast<HWND>(control) == box.window;
}

// False means that there is nothing to use, so callers leave their setting alone.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

CQZ_Color OpaqueRgb(double red, double green, double blue) {
    CQZ_Color colour{};
    colour.SetRgb(red, green, blue);
    colour.alpha = 1.0;
    colour.model = COLOR_MODEL_RGB;
    return colour;
}

// Fill and stroke share one colour. The fill type is set last, so with outlineOnly the object ends
// up without a fill and only the stroke is seen.
void Paint(CQZ_MivoObject* object, const CQZ_Color& colour, bool outlineOnly) {
    object->SetFillColor(colour);
    object->SetStrokeColor(colour);
    if (outlineOnly) object->SetFillType(FILL_TYPE_NONE);
}

}  // namespace

// Derives a darker start colour and a nearly black end colour from the selection's fill. With
// mixed fills there is no single colour to start from, so both outputs keep the values the caller
// passed in.
void SuggestShadowColors(int query, const CQZ_Color& fill, CQZ_Color& shadow, CQZ_Color& end) {
    if (query == QUERY_MIXED) return;
    int channels[3] = {static_cast<int>(std::lround(fill.red * 255.0)),
                       static_cast<int>(std::lround(fill.green * 255.0)),
                       static_cast<int>(std::lround(fill.blue * 255.0))};
    // A black fill would give a black shadow: it counts as mid grey.
    if (channels[0] == 0 && channels[1] == 0 && channels[2] == 0)
        channels[0] = channels[1] = channels[2] = 128;
    // Works in whole steps of 0 to 255 and cuts the fraction. A channel of 200 gives 150 for the
    // shadow and 20 for the end colour; a black fill, taken as 128, gives 96 and 12.
    auto part = [&](double factor, int channel) {
        return static_cast<int>(channels[channel] * factor) / 255.0;
    };
    shadow = OpaqueRgb(part(0.75, 0), part(0.75, 1), part(0.75, 2));
    end = OpaqueRgb(part(0.1, 0), part(0.1, 1), part(0.1, 2));
}

// Mixes each channel in a straight line: from 0.8 to 0.2 at a fraction of 0.5 gives 0.5. Fraction
// 0 is the start colour and 1 the end colour.
CQZ_Color ShadowLayerColor(const CQZ_Color& start, const CQZ_Color& end, double fraction) {
    auto mix = [fraction](double from, double to) {
        return std::min(from + fraction * (to - from), 1.0);
    };
    return OpaqueRgb(mix(start.red, end.red), mix(start.green, end.green),
                     mix(start.blue, end.blue));
}

CQZ_MivoShadowLayerDialog::CQZ_MivoShadowLayerDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : workspace(owner),
      page(edited),
      shadowColor(OpaqueRgb(136.0 / 255.0, 136.0 / 255.0, 136.0 / 255.0)),
      endColor(OpaqueRgb(0.0, 0.0, 0.0)),
      colorButton(this),
      endColorButton(this) {
    SetChangeCounter(0);
    if (workspace != nullptr) {
        // A tool still at work is ended first, so that its changes do not fall into the undo step
        // opened below.
        workspace->EndToolOperation();
        CQZ_String name;
        // The built-in text stands in when the resource cannot be loaded, so the step always has a
        // name.
        if (!name.LoadResource(res::IDS_UNDO_SHADOW_LAYER)) name = CQZ_String(u"Shadow layer");
        action = workspace->CreateUndoAction(name, 0);
        // Matched by EndEdit in ApplyShadow; CancelShadow drops the action without committing it.
        if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    }
    // OK finds the backmost selected object by paint order.
    if (page != nullptr) page->RenumberObjects();
}

CQZ_MivoShadowLayerDialog::~CQZ_MivoShadowLayerDialog() {
    // The mat lets go of a shadow still shown before it is deleted.
    if (shadow != nullptr && workspace != nullptr) workspace->ShowPreviewObjects({});
}

bool CQZ_MivoShadowLayerDialog::CreateControls() {
    sizeBox.AttachToDlgItem(res::IDC_SHADOW_LAYER_SIZE, window, dialogNumber);
    miterBox.AttachToDlgItem(res::IDC_SHADOW_LAYER_MITER, window, dialogNumber);
    layerCountBox.AttachToDlgItem(res::IDC_SHADOW_LAYER_COUNT, window, dialogNumber);
    varianceBox.AttachToDlgItem(res::IDC_SHADOW_LAYER_VARIANCE, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_SHADOW_LAYER_COLOR, window, dialogNumber);
    endColorButton.AttachToDlgItem(res::IDC_SHADOW_LAYER_END_COLOR, window, dialogNumber);
    return true;
}

bool CQZ_MivoShadowLayerDialog::InitControls() {
    // The order of the entries is the meaning of type: OnTypeChosen stores the list index, and
    // OffsetRequest uses it to choose the join.
    for (std::uint32_t id : {res::IDS_SHADOW_LAYER_MITERED, res::IDS_SHADOW_LAYER_ROUNDED,
                             res::IDS_SHADOW_LAYER_STRAIGHT}) {
        CQZ_String name;
        name.LoadResource(id);
        SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_TYPE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.c_str()));
    }
    // Enter in a box moves on to the next item; every value change reaches
    // OnControlNotify.
    auto setUp = [this](CQZ_ControlEditBox& box, EDIT_FILTER kind, double minimum, double maximum,
                        double step) {
        box.SetFilterMode(static_cast<std::uint32_t>(kind));
        box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
        AddDialogNotifyHandler(box.valueEvent, this);
        box.CreateSpinArrows(minimum, maximum, step);
    };
    // The maximum and step given here are replaced by SetUnits once the document's unit is known.
    setUp(sizeBox, EDIT_FILTER::UnsignedDecimal, 0.001, 10.0, 0.1);
    setUp(miterBox, EDIT_FILTER::UnsignedDecimal, 0.0, 10.0, 1.0);
    setUp(layerCountBox, EDIT_FILTER::UnsignedInteger, 1.0, 10.0, 1.0);
    setUp(varianceBox, EDIT_FILTER::UnsignedDecimal, kMinVariance, kMaxVariance, 0.1);
    return true;
}

// The order is fixed: the boxes must be attached before they are set up, and set up before they
// are filled. The last step also draws the first preview.
bool CQZ_MivoShadowLayerDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

// Fits the size box and the slider to the document's unit. The size itself is kept in inches; only
// unitFactor and what the box shows depend on the unit. Codes outside 0 to 2 use the first row and
// leave unitFactor as it was.
void CQZ_MivoShadowLayerDialog::SetUnits(std::int32_t documentUnit) {
    static const SIZE_SPIN kSpins[] = {{10.0, 0.1}, {200.0, 5.0}, {20.0, 0.2}};
    const bool known = documentUnit >= 0 && documentUnit <= 2;
    const SIZE_SPIN& spin = kSpins[known ? documentUnit : 0];
    sizeBox.decimalMinimum = 0.001;
    sizeBox.decimalMaximum = spin.maximum;
    sizeBox.decimalStep = spin.step;
    if (known) unitFactor = DocumentUnitFactor(documentUnit).factor;
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(known ? documentUnit : 0);
    sizeBox.unitText = CQZ_String(shown.text);
    sizeBox.SetUnit(shown.boxUnit, true);
    SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_SLIDER, TBM_SETRANGEMAX, 1,
                        known ? kSliderSteps : 20);
}

void CQZ_MivoShadowLayerDialog::ShowSize() {
    SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_SLIDER, TBM_SETPOS, 1,
                        static_cast<LPARAM>(96.0 * size));
    sizeBox.SetDouble(size * unitFactor, 0, 3, true);
}

// The miter limit means something only for mitered corners. The spin arrows are a window of their
// own, so they have to be shown and hidden along with the box.
void CQZ_MivoShadowLayerDialog::ShowMiterRow() {
    const int show = type == SHADOW_LAYER_MITERED ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(window, res::IDC_SHADOW_LAYER_MITER_LABEL), show);
    ShowWindow(GetDlgItem(window, res::IDC_SHADOW_LAYER_MITER), show);
    if (miterBox.spinArrows != nullptr && miterBox.spinArrows->window != nullptr)
        ShowWindow(miterBox.spinArrows->window, show);
}

// Variance and end colour act only from the second layer on, so they are greyed out for a single
// one.
void CQZ_MivoShadowLayerDialog::EnableLayerControls() {
    const bool layered = layerCount > 1;
    EnableWindow(GetDlgItem(window, res::IDC_SHADOW_LAYER_VARIANCE), layered);
    EnableWindow(GetDlgItem(window, res::IDC_SHADOW_LAYER_END_COLOR), layered);
}

void CQZ_MivoShadowLayerDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = page != nullptr ? page->document : nullptr;
    // First of all, because ShowSize below multiplies by the factor that this sets.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    SELECTION_SET* selection = GetPageSelection(page);
    // The selection's leaves are collected once here and serve every later build, until
    // PrepareSources collects them again.
    if (selection != nullptr)
        operation.AddObjects(selection->objects, LEAVES_SKIP_HIDDEN | LEAVES_SKIP_LOCKED);
    size = CQZ_Preferences::Global().default_shadow_size;
    ShowSize();
    SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_TYPE, CB_SETCURSEL,
                        static_cast<WPARAM>(type), 0);
    ShowMiterRow();
    miterBox.SetDouble(miter, 0, 2, true);
    layerCountBox.SetInt(layerCount, true);
    varianceBox.SetDouble(layerVariance, 0, 1, true);
    if (selection != nullptr) {
        CQZ_Color fill{};
        const int query = selection->GetCommonFillColor(fill);
        // Sets the two colours before they go to the buttons, so the buttons and the first preview
        // start from the same values.
        SuggestShadowColors(query, fill, shadowColor, endColor);
    }
    colorButton.SetColor(shadowColor, true);
    endColorButton.SetColor(endColor, true);
    EnableLayerControls();
    // Cleared before the preview, because building and placing it read several of these ticks.
    for (std::uint32_t item : {res::IDC_SHADOW_LAYER_BLACKOUT, res::IDC_SHADOW_LAYER_PRINT_CUT,
                               res::IDC_SHADOW_LAYER_INSET, res::IDC_SHADOW_LAYER_FABRIC,
                               res::IDC_SHADOW_LAYER_OUTLINE_ONLY})
        CheckDlgButton(window, item, BST_UNCHECKED);
    UpdatePreview();
}

bool CQZ_MivoShadowLayerDialog::Checked(std::uint32_t item) const {
    return IsDlgButtonChecked(window, static_cast<int>(item)) == BST_CHECKED;
}

// Translates the dialog's state into one request for the offset. Only the refit depends on final:
// previews go without it and the build for OK asks for it.
OFFSET_SETTINGS CQZ_MivoShadowLayerDialog::OffsetRequest(bool final) const {
    static const std::int32_t kJoins[] = {OFFSET_JOIN_MITER, OFFSET_JOIN_ROUND,
                                          OFFSET_JOIN_SQUARE};
    OFFSET_SETTINGS request;
    // The order matches the entries of the type list; the clamp keeps the index inside the table.
    request.joinType = kJoins[std::clamp(type, 0, 2)];
    request.distance = size * INTERNAL_UNITS_PER_INCH;
    // A negative distance moves the outline inward, and BuildShadow relies on the sign later when
    // it orders the layers.
    if (Checked(res::IDC_SHADOW_LAYER_INSET)) request.distance = -request.distance;
    request.miterLimit = std::max(miter, 0.0);
    request.refitResult = final ? 1 : 0;
    request.skipLocked = 1;
    request.skipHidden = 1;
    return request;
}

// Offsets the collected sources for the first layer, then offsets each layer from the one before,
// and packs more than one into a group. The result replaces the member shadow, which keeps
// ownership; the returned pointer is only for looking at. On null the previous shadow stays as it
// was.
CQZ_MivoObject* CQZ_MivoShadowLayerDialog::BuildShadow(bool final) {
    OFFSET_SETTINGS request = OffsetRequest(final);
    std::unique_ptr<CQZ_MivoObject> first(operation.OffsetPaths(request));
    // The shadow on the mat no longer matches the settings: OK builds anew.
    shadowMatches = first != nullptr;
    if (first == nullptr) return nullptr;
    // Holes are removed from the first layer only, but the others grow from it and so start from
    // the filled outline.
    if (Checked(res::IDC_SHADOW_LAYER_BLACKOUT)) {
        if (CQZ_MivoPathList* paths = first->GetPathList(PATH_LIST_OWN)) {
            paths->ClassifyHoles();
            paths->RemoveHoles();
        }
    }
    Paint(first.get(), shadowColor, outlineOnly);
    std::vector<std::unique_ptr<CQZ_MivoObject>> layers;
    layers.push_back(std::move(first));
    // Each further layer grows from the one before by the distance times
    // the variance once more.
    for (std::int32_t i = 1; i < layerCount; ++i) {
        // Compounds from layer to layer. With a first distance of 0.1 and a variance of 0.5 the
        // second layer adds 0.05 and the third 0.025, so the third lies 0.175 from the artwork.
        request.distance *= layerVariance;
        CQZ_MivoObjectUtilsOffset further;
        further.AddObject(layers.back().get(), LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> layer(further.OffsetPaths(request));
        // An outline of at most one point has collapsed, as can happen with an inset. The layers
        // made so far are kept, so there may be fewer than layerCount.
        if (layer == nullptr || layer->CountOutlineAnchorPoints() <= 1) break;
        // Divides by layerCount, so the end colour is approached but not reached: three layers get
        // fractions 0, 1/3 and 2/3.
        Paint(layer.get(), ShadowLayerColor(shadowColor, endColor, 1.0 * i / layerCount),
              outlineOnly);
        layers.push_back(std::move(layer));
    }
    std::unique_ptr<CQZ_MivoObject> made;
    if (layers.size() == 1) {
        made = std::move(layers.front());
    } else {
        // The largest layer of an outward shadow lies at the back.
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        // Inward layers shrink and already begin with the largest, so only outward ones need
        // turning round.
        if (request.distance > 0.0) std::reverse(layers.begin(), layers.end());
        for (auto& layer : layers) {
            // Ownership passes to the group only when it accepts the child; a refused layer stays
            // in the vector and is deleted with it.
            if (group->AddChild(layer.get())) layer.release();
        }
        made = std::move(group);
    }
    // The previous shadow may still be on the mat: it goes off first.
    if (shadow != nullptr && workspace != nullptr) workspace->ShowPreviewObjects({});
    // The assignment deletes the previous shadow, which is why the mat was cleared just above.
    shadow = std::move(made);
    return shadow.get();
}

void CQZ_MivoShadowLayerDialog::UpdatePreview() {
    // When no shadow could be built, the mat keeps showing the last one; shadowMatches is false by
    // then, so OK will not use it as it is.
    if (BuildShadow(false) == nullptr || workspace == nullptr) return;
    // A print-and-cut line shows in front of the artwork, a shadow behind.
    workspace->ShowPreviewObjectsOn(
        {shadow.get()}, Checked(res::IDC_SHADOW_LAYER_PRINT_CUT) ? MAT_LIST_FRONT : MAT_LIST_BACK);
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

// Reads both numbers before storing either, so one unreadable box leaves size and miter as a
// consistent pair.
bool CQZ_MivoShadowLayerDialog::ApplyControls() {
    double typedSize = 0.0, typedMiter = 0.0;
    if (!ReadNumber(sizeBox, typedSize) || !ReadNumber(miterBox, typedMiter)) return false;
    size = typedSize / unitFactor;
    miter = typedMiter;
    return true;
}

void CQZ_MivoShadowLayerDialog::ApplyAndPreview() {
    if (ApplyControls()) UpdatePreview();
}

void CQZ_MivoShadowLayerDialog::OnSliderMoved() {
    const LRESULT position =
        SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_SLIDER, TBM_GETPOS, 0, 0);
    // One step is 1/96 inch, so position 48 means a size of 0.5, whatever unit the box shows.
    const double moved = static_cast<double>(position) / 96.0;
    sizeBox.SetDouble(moved * unitFactor, 0, 3, true);
    // One drag can report the same position several times, and building the layers again each time
    // would be wasted work.
    if (moved == size) return;
    size = moved;
    UpdatePreview();
}

// The opposite way of OnSliderMoved: the typed size moves the slider. The exact typed value is
// stored and not the slider's rounded step.
void CQZ_MivoShadowLayerDialog::OnSizeEdited() {
    double typed = 0.0;
    if (!ReadNumber(sizeBox, typed)) return;
    const double edited = typed / unitFactor;
    SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_SLIDER, TBM_SETPOS, 1,
                        static_cast<LPARAM>(96.0 * edited));
    if (edited == size) return;
    size = edited;
    UpdatePreview();
}

void CQZ_MivoShadowLayerDialog::OnLayerCountEdited() {
    int typed = 0;
    if (layerCountBox.window == nullptr || !layerCountBox.GetInt(typed)) return;
    // Compared before the new count is stored, so that only a real change costs a new preview.
    const bool changed = typed != layerCount;
    layerCount = typed;
    EnableLayerControls();
    if (changed) UpdatePreview();
}

// Turning the inset on or off replaces the current size by the default for that direction,
// including one the user had typed. The new direction itself comes from the tick that
// OffsetRequest reads.
void CQZ_MivoShadowLayerDialog::OnInsetToggled() {
    size = Checked(res::IDC_SHADOW_LAYER_INSET) ? kInsetSize : kOutsetSize;
    ShowSize();
    UpdatePreview();
}

// Collects the outlines to offset: either the selection's visible, unlocked leaves or one traced
// silhouette of them. Later builds use what is gathered here and do not look at the selection
// again.
void CQZ_MivoShadowLayerDialog::PrepareSources() {
    // Emptied before the silhouette is replaced, as the operation was given that object by plain
    // pointer.
    operation.Reset();
    SELECTION_SET* selection = GetPageSelection(page);
    if (Checked(res::IDC_SHADOW_LAYER_FABRIC)) {
        CQZ_MivoObjectUtilsBlurTrace trace;
        if (selection != nullptr)
            trace.AddObjects(selection->objects, LEAVES_SKIP_HIDDEN | LEAVES_SKIP_LOCKED);
        silhouette.reset(trace.Run());
        // When the trace yields nothing the operation stays empty.
        if (silhouette != nullptr) operation.AddObject(silhouette.get(), LEAVES_ALL);
    } else {
        if (selection != nullptr)
            operation.AddObjects(selection->objects, LEAVES_SKIP_HIDDEN | LEAVES_SKIP_LOCKED);
        silhouette.reset();
    }
}

void CQZ_MivoShadowLayerDialog::OnFabricOutlineToggled() {
    const bool ticked = Checked(res::IDC_SHADOW_LAYER_FABRIC);
    // Guards against a repeated command for the same state, since tracing the selection again
    // would give nothing new.
    if (ticked == fabricPrepared) return;
    PrepareSources();
    fabricPrepared = ticked;
    UpdatePreview();
}

// The tick itself is read in BuildShadow; here only the sources are gathered afresh and the
// preview redrawn.
void CQZ_MivoShadowLayerDialog::OnBlackoutToggled() {
    PrepareSources();
    UpdatePreview();
}

void CQZ_MivoShadowLayerDialog::OnTypeChosen() {
    const LRESULT index =
        SendDlgItemMessageW(window, res::IDC_SHADOW_LAYER_TYPE, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative result when no entry is chosen, and that must not reach type.
    if (index < 0 || index > 2) return;
    const bool changed = index != type;
    type = static_cast<std::int32_t>(index);
    ShowMiterRow();
    if (changed) UpdatePreview();
}

void CQZ_MivoShadowLayerDialog::OnColorChosen() {
    // The model is compared as well, so a colour that changes only its model still counts as a new
    // choice.
    if (colorButton.color.model == shadowColor.model && !colorButton.color.IsDifferent(shadowColor))
        return;
    shadowColor = colorButton.color;
    UpdatePreview();
}

void CQZ_MivoShadowLayerDialog::OnEndColorChosen() {
    if (endColorButton.color.model == endColor.model && !endColorButton.color.IsDifferent(endColor))
        return;
    endColor = endColorButton.color;
    UpdatePreview();
}

// Takes over the control values, makes sure the shadow fits them, puts it on the page and hands
// over the undo step. It closes the dialog itself, and only on success; each false leaves the
// dialog open.
bool CQZ_MivoShadowLayerDialog::ApplyShadow() {
    double typedSize = 0.0, typedMiter = 0.0;
    int typedCount = 0;
    // All three are required and read before anything is stored, so a missing number changes no
    // setting.
    if (!ReadNumber(sizeBox, typedSize) || !ReadNumber(miterBox, typedMiter) ||
        layerCountBox.window == nullptr || !layerCountBox.GetInt(typedCount)) {
        return false;
    }
    bool changed = false;
    if (typedMiter != miter) {
        miter = typedMiter;
        changed = true;
    }
    if (typedCount != layerCount) {
        layerCount = typedCount;
        changed = true;
    }
    double typedVariance = 0.0;
    // Not required, unlike the three above: without a number the old variance stays.
    if (ReadNumber(varianceBox, typedVariance)) {
        typedVariance = std::clamp(typedVariance, kMinVariance, kMaxVariance);
        if (typedVariance != layerVariance) {
            layerVariance = typedVariance;
            changed = true;
        }
    }
    if (colorButton.color.IsDifferent(shadowColor)) {
        shadowColor = colorButton.color;
        changed = true;
    }
    // A different end colour would not show with a single layer, so it does not force a rebuild.
    if (layerCount > 1 && endColorButton.color.IsDifferent(endColor)) {
        endColor = endColorButton.color;
        changed = true;
    }
    if (typedSize / unitFactor != size) {
        size = typedSize / unitFactor;
        changed = true;
    }
    // The shadow from the last preview is used as it stands when nothing differs from it;
    // otherwise it is built again with the final request.
    if (shadow == nullptr || changed || !shadowMatches) {
        if (BuildShadow(true) == nullptr) {
            ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_SHADOW_LAYER_NO_OFFSET);
            return false;
        }
    }
    // Clears the mat before the shadow is restyled and passed to the page. From here on it is no
    // longer a preview.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    SELECTION_SET* selection = GetPageSelection(page);
    if (Checked(res::IDC_SHADOW_LAYER_PRINT_CUT)) {
        // The selected artwork becomes the printed part, and the shadow the line to cut: stroke
        // only, in one grey, whatever colours were chosen.
        if (selection != nullptr) selection->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
        shadow->cutDrawType = CUT_DRAW_TYPE_PRINTCUT_CUT;
        shadow->SetFillType(FILL_TYPE_NONE);
        shadow->SetStrokeType(STROKE_TYPE_COLOR);
        shadow->SetStrokeColor(OpaqueRgb(kPrintCutGrey, kPrintCutGrey, kPrintCutGrey));
    }
    shadow->name = CQZ_String(u"Shadow Layer");
    if (page == nullptr) return false;
    bool placed = false;
    if (Checked(res::IDC_SHADOW_LAYER_INSET)) {
        // An inset shadow lies within the artwork and would be covered if it went below, so it is
        // added without a reference object.
        placed = page->AddObject(shadow.get(), ADD_OBJECT_NONE, nullptr);
    } else {
        CQZ_MivoObject* reference =
            selection != nullptr ? selection->GetBackmostObject() : nullptr;
        if (reference == nullptr) reference = page->root.get();
        placed = page->InsertBelowObject(shadow.get(), reference);
    }
    if (!placed) return false;
    // Released only after the page has taken it; on the failed paths above the dialog goes on
    // owning the shadow.
    CQZ_MivoObject* added = shadow.release();
    page->RenumberObjects();
    if (action != nullptr) {
        action->RecordAddLayer(added);
        // The step joins the history only when there is a workspace to receive it; otherwise the
        // reset below drops it.
        if (workspace != nullptr) {
            action->CommitItems();
            action->EndEdit(UNDO_EDIT_ITEMS);
            workspace->AddUndoAction(std::move(action));
        }
    }
    action.reset();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->UpdatePropertiesBar(false);
    }
    EndModal(IDOK);
    return true;
}

void CQZ_MivoShadowLayerDialog::CancelShadow() {
    // Only the mat lets go here. The shadow object is deleted together with the dialog.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    // Dropped without being committed or added to the history, as nothing was put on the page.
    action.reset();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->UpdatePropertiesBar(false);
    }
    EndModal(IDCANCEL);
}

bool CQZ_MivoShadowLayerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    // The result is not needed: on success ApplyShadow has ended the dialog, and on failure it
    // simply stays open.
    case IDOK: ApplyShadow(); return true;
    case IDCANCEL: CancelShadow(); return true;
    case res::IDC_SHADOW_LAYER_INSET: OnInsetToggled(); return true;
    case res::IDC_SHADOW_LAYER_OUTLINE_ONLY:
        outlineOnly = Checked(res::IDC_SHADOW_LAYER_OUTLINE_ONLY);
        UpdatePreview();
        return true;
    case res::IDC_SHADOW_LAYER_BLACKOUT: OnBlackoutToggled(); return true;
    case res::IDC_SHADOW_LAYER_FABRIC: OnFabricOutlineToggled(); return true;
    // Starts no new build. The tick is read when a preview is placed on the mat and again by
    // ApplyShadow.
    case res::IDC_SHADOW_LAYER_PRINT_CUT: return true;
    case res::IDC_SHADOW_LAYER_TYPE:
        // A combo box also reports things such as focus and dropping down; only a changed choice
        // matters here.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnTypeChosen();
        return true;
    case res::IDC_SHADOW_LAYER_COLOR: OnColorChosen(); return true;
    case res::IDC_SHADOW_LAYER_END_COLOR: OnEndColorChosen(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoShadowLayerDialog::OnHScroll(WPARAM, HWND control) {
    // Other scrolling controls are left to the caller.
    if (control != GetDlgItem(window, res::IDC_SHADOW_LAYER_SLIDER)) return false;
    OnSliderMoved();
    return true;
}

bool CQZ_MivoShadowLayerDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (Is(sizeBox, control)) {
        OnSizeEdited();
    } else if (Is(miterBox, control)) {
        double typed = 0.0;
        if (ReadNumber(miterBox, typed) && typed != miter) {
            miter = typed;
            UpdatePreview();
        }
    } else if (Is(layerCountBox, control)) {
        OnLayerCountEdited();
    } else if (Is(varianceBox, control)) {
        double typed = 0.0;
        if (ReadNumber(varianceBox, typed) && typed != layerVariance) {
            // Limits the stored value and not the text: a typed 5 is used as 3 while the box still
            // reads 5. ApplyShadow clamps the same way, so it sees no difference.
            layerVariance = std::clamp(typed, kMinVariance, kMaxVariance);
            UpdatePreview();
        }
    } else {
        // Not one of the four boxes, so the caller may look for another handler.
        return false;
    }
    return true;
}

bool CQZ_MivoShadowLayerDialog::OnClose() {
    // The close box is Cancel.
    CancelShadow();
    return true;
}
