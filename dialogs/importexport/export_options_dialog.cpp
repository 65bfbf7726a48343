/*
 * Collects the export settings and hands them to the workspace for writing, with one dialog for
 * SVG and PDF and another for pictures. Both work on their own copy of the options: the controls
 * are filled from it, read back into it on OK, and turned into render options when the dialog
 * finishes. Reading back also updates the shared last-used options. The picture dialog adds a live
 * preview, which reads the controls back in the same way before it renders. Lengths in the options
 * are multiplied by a unit factor for the edit boxes and divided by it on the way back.
 */
#include "dialogs/importexport/export_options_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/image_export/export_image_options.h"
#include "model/document/project_document.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The order has to agree with ExportResolutionIndex and ExportResolutionOf, which translate
// between a row and its DPI value. ShowDesignSpaceState also relies on 72 DPI being row 0.
const char16_t* const kResolutionRows[7] = {u"72 DPI",  u"90 DPI",  u"96 DPI", u"150 DPI",
                                            u"172 DPI", u"300 DPI", u"600 DPI"};
// The picture preview is rendered at this resolution whatever the user picked for the file.
constexpr double kPreviewResolution = 96.0;

void FillResolutionList(CQZ_ControlDropList& list, std::int32_t resolution) {
    // Emptied first, so filling the list again doesn't double its rows.
    list.ResetContent();
    for (const char16_t* row : kResolutionRows) list.AddString(row);
    list.SetCurSel(ExportResolutionIndex(resolution));
}

bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

void SetChecked(HWND dialog, std::uint32_t id, bool on) {
    CheckDlgButton(dialog, static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

void ShowItem(HWND dialog, std::uint32_t id, bool shown) {
    ShowWindow(GetDlgItem(dialog, static_cast<int>(id)), shown ? SW_SHOW : SW_HIDE);
}

void EnableItem(HWND dialog, std::uint32_t id, bool enabled) {
    EnableWindow(GetDlgItem(dialog, static_cast<int>(id)), enabled);
}

}  // namespace

// --- SVG and PDF ---------------------------------------------------------

CQZ_MivoExportImageOptionsDialog::CQZ_MivoExportImageOptionsDialog(
    CQZ_MivoWorkspaceUI* owner, const EXPORT_OPTIONS_RECORD& given, const FILE_DIALOG_RESULT* chosen)
    : options(given), workspace(owner) {
    // Without a chosen file the optional stays empty, and Finish then closes without writing.
    if (chosen != nullptr) file = *chosen;
}

bool CQZ_MivoExportImageOptionsDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoExportImageOptionsDialog::CreateControls() {
    resolutionList.AttachToDlgItem(res::IDC_EXPORT_RESOLUTION, window, dialogNumber);
    GiveListRoom(resolutionList);
    return true;
}

void CQZ_MivoExportImageOptionsDialog::ShowDesignSpaceState() {
    // The offer is tested as well as the tick, because UpdateControls ticks the box from the
    // options even when it is about to hide it.
    const bool designSpace = (options.offered & EXPORT_OFFER_DESIGN_SPACE) != 0 &&
                             Checked(window, res::IDC_EXPORT_DESIGN_SPACE);
    // Row 0 is 72 DPI, the value ApplyControls enforces for this mode. Unticking enables the list
    // again but leaves it on this row; the earlier choice isn't restored.
    if (designSpace) resolutionList.SetCurSel(0);
    EnableItem(window, res::IDC_EXPORT_RESOLUTION, !designSpace);
}

void CQZ_MivoExportImageOptionsDialog::UpdateControls() {
    FillResolutionList(resolutionList, options.resolution);
    SetChecked(window, res::IDC_EXPORT_REG_MARKS, options.regMarks);
    SetChecked(window, res::IDC_EXPORT_SELECTION_ONLY, options.selectionOnly);
    SetChecked(window, res::IDC_EXPORT_TRANSPARENT, options.transparent);
    SetChecked(window, res::IDC_EXPORT_DESIGN_SPACE, options.designSpace);
    ShowItem(window, res::IDC_EXPORT_SELECTION_ONLY, options.offered & EXPORT_OFFER_SELECTION);
    ShowItem(window, res::IDC_EXPORT_TRANSPARENT, options.offered & EXPORT_OFFER_TRANSPARENT);
    ShowItem(window, res::IDC_EXPORT_DESIGN_SPACE, options.offered & EXPORT_OFFER_DESIGN_SPACE);
    // Comes last because it reads the check box and may override the row that FillResolutionList
    // has just selected.
    ShowDesignSpaceState();
}

bool CQZ_MivoExportImageOptionsDialog::ApplyControls() {
    EXPORT_OPTIONS_MEMORY& last = LastUsedExportOptions();
    options.resolution = ExportResolutionOf(resolutionList.GetCurSel());
    options.regMarks = Checked(window, res::IDC_EXPORT_REG_MARKS);
    last.options.resolution = options.resolution;
    last.options.regMarks = options.regMarks;
    // A choice that isn't offered is not read from its hidden box, so the value given to the
    // constructor and the remembered one both stand.
    if (options.offered & EXPORT_OFFER_SELECTION) {
        options.selectionOnly = Checked(window, res::IDC_EXPORT_SELECTION_ONLY);
        last.options.selectionOnly = options.selectionOnly;
    }
    if (options.offered & EXPORT_OFFER_TRANSPARENT)
        options.transparent = Checked(window, res::IDC_EXPORT_TRANSPARENT);
    if (options.offered & EXPORT_OFFER_DESIGN_SPACE) {
        options.designSpace = Checked(window, res::IDC_EXPORT_DESIGN_SPACE);
        last.options.designSpace = options.designSpace;
        // Sets the resolution directly, so it is 72 here whatever row the list reports.
        if (options.designSpace) options.resolution = 72;
    }
    last.stored = true;
    return true;
}

void CQZ_MivoExportImageOptionsDialog::Finish(std::intptr_t result) {
    // Writing needs OK, a chosen file and a workspace; if one is missing the dialog just ends with
    // its result.
    if (result == IDOK && file && workspace != nullptr) {
        EXPORT_IMAGE_OPTIONS render;
        // Gives the whole record its defaults first, since just some of its fields are set below.
        InitExportImageOptions(&render);
        render.resolution_x = render.resolution_y = options.resolution;
        render.show_reg_marks = options.regMarks ? 1 : 0;
        render.selection_only = options.selectionOnly ? 1 : 0;
        render.design_space_compatible = options.designSpace ? 1 : 0;
        render.image_export = 1;
        render.export_tiles = file->callerValue == EXPORT_KIND_TILES ? 1 : 0;
        // A file type other than PDF is written as SVG, so the writer gets one of these two from
        // here.
        const std::int32_t type = file->fileType == EXPORT_TYPE_PDF ? EXPORT_TYPE_PDF
                                                                    : EXPORT_TYPE_SVG;
        workspace->WriteExport(file->path, type, render);
    }
    EndModal(result);
}

bool CQZ_MivoExportImageOptionsDialog::OnCommand(std::uint32_t commandId,
                                                 DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // Finish builds the render options from the record and not from the controls, so the
        // controls have to be read first.
        ApplyControls();
        Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    // The base handler isn't called, and the resolution list follows the tick at once.
    case res::IDC_EXPORT_DESIGN_SPACE: ShowDesignSpaceState(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

// --- Pictures --------------------------------------------------------------

CQZ_MivoExportImageOptionsDialog4::CQZ_MivoExportImageOptionsDialog4(
    CQZ_MivoWorkspaceUI* owner, const EXPORT_OPTIONS_RECORD& given, const FILE_DIALOG_RESULT* chosen)
    : options(given), workspace(owner), backgroundButton(this), shadowButton(this) {
    if (chosen != nullptr) file = *chosen;
}

bool CQZ_MivoExportImageOptionsDialog4::OnInitDialog() {
    // Attaching comes first, because the two later steps work on the attached controls.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoExportImageOptionsDialog4::CreateControls() {
    resolutionList.AttachToDlgItem(res::IDC_IMAGE_EXPORT_RESOLUTION, window, dialogNumber);
    backgroundList.AttachToDlgItem(res::IDC_IMAGE_EXPORT_BACKGROUND, window, dialogNumber);
    backgroundButton.AttachToDlgItem(res::IDC_IMAGE_EXPORT_BACKGROUND_COLOR, window,
                                     dialogNumber);
    shadowButton.AttachToDlgItem(res::IDC_IMAGE_EXPORT_SHADOW_COLOR, window, dialogNumber);
    borderXBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_BORDER_X, window, dialogNumber);
    borderYBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_BORDER_Y, window, dialogNumber);
    offsetXBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_OFFSET_X, window, dialogNumber);
    offsetYBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_OFFSET_Y, window, dialogNumber);
    opacityBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_OPACITY, window, dialogNumber);
    blurBox.AttachToDlgItem(res::IDC_IMAGE_EXPORT_BLUR, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_IMAGE_EXPORT_PREVIEW, window, dialogNumber);
    GiveListRoom(resolutionList);
    GiveListRoom(backgroundList);
    return true;
}

bool CQZ_MivoExportImageOptionsDialog4::InitControls() {
    struct BOX_SETUP {
        CQZ_ControlEditBox* box;
        EDIT_FILTER filter;
        double minimum, maximum, step;
    };
    // One row per box: accepted characters, then the range and step given to its arrows. Offsets
    // take a sign because a shadow can fall to either side; borders, opacity and blur do not.
    // Values read from the boxes are checked again in ApplyControls and OnControlNotify.
    const BOX_SETUP boxes[] = {
        {&borderXBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.5},
        {&borderYBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.5},
        {&offsetXBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1},
        {&offsetYBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1},
        {&opacityBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 1.0},
        {&blurBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 1.0},
    };
    for (const BOX_SETUP& setup : boxes) {
        setup.box->SetFilterMode(static_cast<std::uint32_t>(setup.filter));
        setup.box->CreateSpinArrows(setup.minimum, setup.maximum, setup.step);
        AddDialogNotifyHandler(setup.box->valueEvent, this);
        EnterRunsDefaultButton(*setup.box);
    }
    opacityBox.SetUnit(static_cast<int>(MEASURE_UNIT::Percent), false);
    // A redraw request from the preview control ends in RefreshPreview, by way of OnPreviewRedraw.
    preview.RedrawEvent.AddHandler(this, &CQZ_MivoExportImageOptionsDialog4::OnPreviewRedraw);
    return true;
}

void CQZ_MivoExportImageOptionsDialog4::SetUnits(std::int32_t documentUnit) {
    const DOCUMENT_UNIT_FACTOR unit = DocumentUnitFactor(documentUnit);
    // Box value = stored value x factor. With a factor of 25.4, a stored 0.5 is shown as 12.7, and
    // 12.7 read back is stored as 0.5. It is also used as a divisor, so it must not be zero.
    unitFactor = unit.factor;
    for (CQZ_ControlEditBoxMeasure* box : {&borderXBox, &borderYBox, &offsetXBox, &offsetYBox})
        box->SetUnit(unit.boxUnit, false);
}

void CQZ_MivoExportImageOptionsDialog4::EnableGroups() {
    // Row 1 is "Transparent", where a background colour has no effect.
    const bool color = backgroundList.GetCurSel() != 1;
    EnableItem(window, res::IDC_IMAGE_EXPORT_BACKGROUND_COLOR, color);
    // Reads the check boxes themselves and not the options, so it has to run after they are set,
    // and it can react to a click before the options are updated.
    const bool crop = Checked(window, res::IDC_IMAGE_EXPORT_CROP);
    EnableItem(window, res::IDC_IMAGE_EXPORT_BORDER_X, crop);
    EnableItem(window, res::IDC_IMAGE_EXPORT_BORDER_Y, crop);
    const bool shadow = Checked(window, res::IDC_IMAGE_EXPORT_DROP_SHADOW);
    for (std::uint32_t id :
         {res::IDC_IMAGE_EXPORT_SHADOW_LAYERS, res::IDC_IMAGE_EXPORT_OFFSET_X,
          res::IDC_IMAGE_EXPORT_OFFSET_Y, res::IDC_IMAGE_EXPORT_OPACITY, res::IDC_IMAGE_EXPORT_BLUR,
          res::IDC_IMAGE_EXPORT_SHADOW_COLOR})
        EnableItem(window, id, shadow);
}

void CQZ_MivoExportImageOptionsDialog4::UpdateControls() {
    const PROJECT_DOCUMENT* document =
        workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // Comes before the boxes are filled, since the values below are multiplied by the factor set
    // here. Without a document, unit 0 is used.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    FillResolutionList(resolutionList, options.resolution);
    SetChecked(window, res::IDC_IMAGE_EXPORT_REG_MARKS, options.regMarks);
    SetChecked(window, res::IDC_IMAGE_EXPORT_SELECTION_ONLY, options.selectionOnly);
    ShowItem(window, res::IDC_IMAGE_EXPORT_SELECTION_ONLY,
             options.offered & EXPORT_OFFER_SELECTION);
    backgroundList.ResetContent();
    backgroundList.AddString(u"Color");
    // The second row exists just when transparency is offered, and its index of 1 is what the
    // other methods test for.
    if (options.offered & EXPORT_OFFER_TRANSPARENT) backgroundList.AddString(u"Transparent");
    // The count guards the case where the options ask for transparency but the row wasn't added;
    // "Color" is then selected.
    backgroundList.SetCurSel(options.transparent && backgroundList.GetCount() > 1 ? 1 : 0);
    backgroundButton.SetColor(options.background, true);
    SetChecked(window, res::IDC_IMAGE_EXPORT_CROP, options.crop);
    borderXBox.SetDouble(options.borderX * unitFactor, 0, 3, true);
    borderYBox.SetDouble(options.borderY * unitFactor, 0, 3, true);
    offsetXBox.SetDouble(options.shadowOffsetX * unitFactor, 0, 3, true);
    offsetYBox.SetDouble(options.shadowOffsetY * unitFactor, 0, 3, true);
    // Opacity is stored as a fraction and shown as a percentage: 0.35 appears as 35.
    opacityBox.SetDouble(options.shadowOpacity * 100.0, 0, 1, true);
    blurBox.SetDouble(options.shadowBlur, 0, 2, true);
    SetChecked(window, res::IDC_IMAGE_EXPORT_DROP_SHADOW, options.dropShadow);
    SetChecked(window, res::IDC_IMAGE_EXPORT_SHADOW_LAYERS, options.shadowOnLayers);
    shadowButton.SetColor(options.shadowColor, true);
    SetChecked(window, res::IDC_IMAGE_EXPORT_AUTO_PREVIEW, autoPreview);
    // Runs once the ticks and the background row are in place, because it derives the enabled
    // state from them.
    EnableGroups();
    // The preview reads the controls back, so it may run only after they have all been filled.
    if (autoPreview) RefreshPreview();
}

// Copies the controls into the record and the last-used options. RefreshPreview calls it too, so
// the remembered values follow the preview as well as OK, and they stay even if the dialog is
// cancelled later.
bool CQZ_MivoExportImageOptionsDialog4::ApplyControls() {
    EXPORT_OPTIONS_MEMORY& last = LastUsedExportOptions();
    EXPORT_OPTIONS_RECORD& stored = last.options;
    options.resolution = ExportResolutionOf(resolutionList.GetCurSel());
    options.regMarks = Checked(window, res::IDC_IMAGE_EXPORT_REG_MARKS);
    stored.resolution = options.resolution;
    stored.regMarks = options.regMarks;
    if (options.offered & EXPORT_OFFER_SELECTION) {
        options.selectionOnly = Checked(window, res::IDC_IMAGE_EXPORT_SELECTION_ONLY);
        stored.selectionOnly = options.selectionOnly;
    }
    // With "Transparent" chosen the colour button isn't read, so the earlier background colour
    // stays in the record.
    if (backgroundList.GetCurSel() == 1) {
        options.transparent = true;
    } else {
        options.transparent = false;
        options.background = backgroundButton.color;
    }
    stored.transparent = options.transparent;
    stored.background = options.background;
    options.crop = Checked(window, res::IDC_IMAGE_EXPORT_CROP);
    stored.crop = options.crop;
    // With cropping off the borders are neither read nor stored, so the earlier numbers remain for
    // the next time it is ticked.
    if (options.crop) {
        // The second argument is the current value converted to box units, so dividing by the
        // factor is right for it as well as for a typed number. With a factor of 25.4, 6.35 is
        // stored as 0.25.
        options.borderX = ReadBoxOrKeep(borderXBox, options.borderX * unitFactor) / unitFactor;
        options.borderY = ReadBoxOrKeep(borderYBox, options.borderY * unitFactor) / unitFactor;
        // A negative border becomes 0 here, whereas OnControlNotify goes back to the previous
        // value.
        if (options.borderX < 0.0) options.borderX = 0.0;
        if (options.borderY < 0.0) options.borderY = 0.0;
        stored.borderX = options.borderX;
        stored.borderY = options.borderY;
    }
    options.dropShadow = Checked(window, res::IDC_IMAGE_EXPORT_DROP_SHADOW);
    stored.dropShadow = options.dropShadow;
    // As with cropping, the shadow details are left alone while the shadow is off, both in the
    // record and in the remembered options.
    if (options.dropShadow) {
        options.shadowOnLayers = Checked(window, res::IDC_IMAGE_EXPORT_SHADOW_LAYERS);
        options.shadowOffsetX =
            ReadBoxOrKeep(offsetXBox, options.shadowOffsetX * unitFactor) / unitFactor;
        options.shadowOffsetY =
            ReadBoxOrKeep(offsetYBox, options.shadowOffsetY * unitFactor) / unitFactor;
        const double opacity = ReadBoxOrKeep(opacityBox, options.shadowOpacity * 100.0) / 100.0;
        // A value outside the range is ignored: 150 percent is 1.5, so the previous opacity stays.
        if (opacity >= 0.0 && opacity <= 1.0) options.shadowOpacity = opacity;
        const double blur = ReadBoxOrKeep(blurBox, options.shadowBlur);
        if (blur >= 0.0) options.shadowBlur = blur;
        options.shadowColor = shadowButton.color;
        stored.shadowOnLayers = options.shadowOnLayers;
        stored.shadowOffsetX = options.shadowOffsetX;
        stored.shadowOffsetY = options.shadowOffsetY;
        stored.shadowOpacity = options.shadowOpacity;
        stored.shadowBlur = options.shadowBlur;
        stored.shadowColor = options.shadowColor;
    }
    // Marks the remembered options as filled in, once the fields above have been written.
    last.stored = true;
    return true;
}

// Finds the edited box by its window handle, takes over its number if that is in range, and writes
// the resulting value back in normal form. Handles of other controls return false.
bool CQZ_MivoExportImageOptionsDialog4::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    double typed = 0.0;
    if (box == borderXBox.window || box == borderYBox.window) {
        CQZ_ControlEditBoxMeasure& edited = box == borderXBox.window ? borderXBox : borderYBox;
        double& value = box == borderXBox.window ? options.borderX : options.borderY;
        // Text that isn't a number is left in the box and the option keeps its value, but the
        // notification still counts as handled.
        if (!edited.GetDouble(typed)) return true;
        if (typed / unitFactor >= 0.0) value = typed / unitFactor;
        // Shows the value now in force: if -3 was typed over 5, the option stays as it was and the
        // box returns to 5.
        edited.SetDouble(value * unitFactor, 0, 3, true);
    } else if (box == offsetXBox.window || box == offsetYBox.window) {
        CQZ_ControlEditBoxMeasure& edited = box == offsetXBox.window ? offsetXBox : offsetYBox;
        double& value = box == offsetXBox.window ? options.shadowOffsetX : options.shadowOffsetY;
        if (!edited.GetDouble(typed)) return true;
        // Offsets have no lower limit here, because a negative one puts the shadow on the opposite
        // side.
        value = typed / unitFactor;
        edited.SetDouble(value * unitFactor, 0, 3, true);
    } else if (box == opacityBox.window) {
        if (!opacityBox.GetDouble(typed)) return true;
        // The test is made on the fraction, so 0 and 100 percent are both accepted.
        if (typed / 100.0 >= 0.0 && typed / 100.0 <= 1.0) options.shadowOpacity = typed / 100.0;
        opacityBox.SetDouble(options.shadowOpacity * 100.0, 0, 1, true);
    } else if (box == blurBox.window) {
        if (!blurBox.GetDouble(typed)) return true;
        if (typed >= 0.0) options.shadowBlur = typed;
        blurBox.SetDouble(options.shadowBlur, 0, 1, true);
    } else {
        return false;
    }
    // Reached after a number was read, even if it was refused; the early returns above skip the
    // rendering.
    if (autoPreview) RefreshPreview();
    return true;
}

void CQZ_MivoExportImageOptionsDialog4::OnPreviewRedraw(CQZ_MivoControlPreview*) {
    RefreshPreview();
}

void CQZ_MivoExportImageOptionsDialog4::RefreshPreview() {
    // The preview's redraw event leads back to this method, so the flag stops a redraw raised
    // during a refresh from starting another one inside it.
    if (refreshing_ || workspace == nullptr) return;
    refreshing_ = true;
    // Brings the record up to date, so the picture shows what the controls say now.
    ApplyControls();
    BITMAP_RENDERER renderer;
    renderer.document = workspace->GetCurrentDocument();
    renderer.page = workspace->CurrentEditPage();
    InitExportImageOptions(&renderer.options);
    options.ToRenderOptions(renderer.options);
    // Set after ToRenderOptions so that the preview resolution stands whatever that call put
    // there. The user's own choice remains in the options for the export.
    renderer.options.resolution_x = renderer.options.resolution_y = kPreviewResolution;
    renderer.options.image_export = 1;
    // Without a page, or when rendering fails, the preview is emptied and doesn't go on showing an
    // outdated picture.
    if (renderer.page != nullptr && RenderObjectsToBitmap(&renderer)) {
        preview.ShowSurface(&renderer.surface);
    } else {
        preview.ShowSurface(nullptr);
    }
    refreshing_ = false;
}

void CQZ_MivoExportImageOptionsDialog4::Finish(std::intptr_t result) {
    if (result == IDOK && file && workspace != nullptr) {
        std::int32_t type = file->fileType;
        // The range test relies on the picture types lying next to each other, from BMP to TIFF. A
        // type outside it, such as SVG, is written as PNG.
        if (type < EXPORT_TYPE_BMP || type > EXPORT_TYPE_TIFF) type = EXPORT_TYPE_PNG;
        EXPORT_IMAGE_OPTIONS render;
        InitExportImageOptions(&render);
        // Unlike the preview, the export keeps the resolution that this conversion supplies.
        options.ToRenderOptions(render);
        workspace->WriteExport(file->path, type, render);
    }
    EndModal(result);
}

bool CQZ_MivoExportImageOptionsDialog4::OnCommand(std::uint32_t commandId,
                                                  DIALOG_MESSAGE& message) {
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    // Cases that break go on to the group update and the automatic preview below the switch; cases
    // that return skip both.
    switch (commandId & 0xFFFF) {
    case IDOK:
        ApplyControls();
        Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_IMAGE_EXPORT_REFRESH: RefreshPreview(); return true;
    case res::IDC_IMAGE_EXPORT_AUTO_PREVIEW:
        // Ticking this just records the choice. The picture follows at the next change, or when
        // the refresh button is pressed.
        autoPreview = Checked(window, res::IDC_IMAGE_EXPORT_AUTO_PREVIEW);
        return true;
    case res::IDC_IMAGE_EXPORT_BACKGROUND:
        // A drop list sends other notifications too, such as opening and closing; those are
        // swallowed without a new rendering.
        if (code != CBN_SELCHANGE) return true;
        break;
    case res::IDC_IMAGE_EXPORT_RESOLUTION:
        // No refresh is needed, because the preview has a fixed resolution; ApplyControls reads
        // the row later.
        return true;
    case res::IDC_IMAGE_EXPORT_CROP:
    case res::IDC_IMAGE_EXPORT_DROP_SHADOW:
    case res::IDC_IMAGE_EXPORT_SHADOW_LAYERS:
    case res::IDC_IMAGE_EXPORT_REG_MARKS:
    case res::IDC_IMAGE_EXPORT_SELECTION_ONLY:
    case res::IDC_IMAGE_EXPORT_BACKGROUND_COLOR:
    case res::IDC_IMAGE_EXPORT_SHADOW_COLOR: break;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
    // A tick for cropping or the shadow, or a new background row, changes which controls are
    // usable, so the state is worked out again before the preview.
    EnableGroups();
    if (autoPreview) RefreshPreview();
    return true;
}

bool CQZ_MivoExportImageOptionsDialog4::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // The Enter handling gets the message first; if it takes it, the base class never sees it.
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}
