// The image-effect dialogs.
#include "dialogs/effects/image_fx_dialogs.h"

#include "platform/winsys/controls/combo_box_messages.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/image_fx.h"

using namespace platform;

namespace {

// The notification code of a command (the high word of its parameter).
std::uint32_t Notification(const DIALOG_MESSAGE& message) {
    // A wParam of 0x00010405 gives 1, which is CBN_SELCHANGE; the mask drops whatever lies above
    // the high word in a 64-bit wParam.
    return static_cast<std::uint32_t>((message.wParam >> 16) & 0xFFFF);
}

// Rows are added in the order given, and the dialogs store the row index itself as the setting
// (the matrix sizes excepted), so reordering the strings changes what a stored value means. A list
// that is not attached to a window is left alone.
void AddRows(CQZ_ControlDropList& list, std::initializer_list<std::uint32_t> strings) {
    if (list.window == nullptr) return;
    for (std::uint32_t id : strings) list.AddStringById(id);
}

}  // namespace

// --- Black & White -------------------------------------------------------------

CQZ_MivoImageFxDialog_BlackWhite::CQZ_MivoImageFxDialog_BlackWhite(CQZ_MivoWorkspaceUI* owner,
                                                                   SELECTION_SET* set)
    : CQZ_MivoImageFxDialog(owner, set), CQZ_MivoImageFxDialog_DitherBase(this) {
    kind = IMAGE_FX_DIALOG_BLACK_WHITE;
}

// The cast does no type check and effect is dereferenced, so effect must hold a
// CQZ_MivoImageFxBlackWhite. InitControls adopts exactly that type; code that may run before it,
// such as Numbers, tests effect for null first.
CQZ_MivoImageFxBlackWhiteSettings& CQZ_MivoImageFxDialog_BlackWhite::BlackWhiteSettings() {
    return static_cast<CQZ_MivoImageFxBlackWhite&>(*effect).settings;
}

// Both bases have a CreateControls, so each is called by its qualified name. The controls are
// looked up as children of window, which must therefore exist by now.
bool CQZ_MivoImageFxDialog_BlackWhite::CreateControls() {
    CQZ_MivoImageFxDialog::CreateControls();
    thresholdBox.AttachToDlgItem(res::IDC_IMAGE_FX_THRESHOLD, window, dialogNumber);
    CQZ_MivoImageFxDialog_DitherBase::CreateControls();
    return true;
}

bool CQZ_MivoImageFxDialog_BlackWhite::InitControls() {
    CQZ_MivoImageFxDialog::InitControls();
    CQZ_MivoImageFxDialog_DitherBase::InitControls();
    // From here on BlackWhiteSettings may be called; before the effect is adopted there are no
    // settings to refer to.
    AdoptEffect(std::make_unique<CQZ_MivoImageFxBlackWhite>());
    // The bounds 0 and 255 appear in the box, the slider and Numbers, and the three must stay
    // equal, or box and slider would accept different values.
    SetUpBox(thresholdBox, EDIT_FILTER::UnsignedInteger, 0, 255);
    SetSliderRange(res::IDC_IMAGE_FX_THRESHOLD_SLIDER, 0, 255);
    return true;
}

// Ties the box and the slider to the setting they edit. The entry holds a pointer into the current
// effect, so a list must not be kept after the effect is replaced; it is built anew on each call.
// Without an effect it is empty.
std::vector<IMAGE_FX_NUMBER> CQZ_MivoImageFxDialog_BlackWhite::Numbers() {
    if (effect == nullptr) return {};
    return {{&thresholdBox, res::IDC_IMAGE_FX_THRESHOLD_SLIDER, 0, 255,
             &BlackWhiteSettings().threshold, false}};
}

// The preview comes last, after the base, the number box and the dither lists have been brought up
// to date.
void CQZ_MivoImageFxDialog_BlackWhite::UpdateControls() {
    CQZ_MivoImageFxDialog::UpdateControls();
    ShowNumbers();
    CQZ_MivoImageFxDialog_DitherBase::UpdateControls();
    PreviewIfAuto();
}

bool CQZ_MivoImageFxDialog_BlackWhite::OnCommand(std::uint32_t commandId,
                                                 DIALOG_MESSAGE& message) {
    // The dither lists see the command first and take the bare control id and the notification
    // code separately. True means the command was theirs and goes no further.
    if (CQZ_MivoImageFxDialog_DitherBase::OnCommand(commandId & 0xFFFF, Notification(message)))
        return true;
    // The base gets the full commandId, not the masked one.
    return CQZ_MivoImageFxDialog::OnCommand(commandId, message);
}

// --- Brightness/Contrast -------------------------------------------------------

CQZ_MivoImageFxDialog_Brightness::CQZ_MivoImageFxDialog_Brightness(CQZ_MivoWorkspaceUI* owner,
                                                                   SELECTION_SET* set)
    : CQZ_MivoImageFxDialog(owner, set) {
    kind = IMAGE_FX_DIALOG_BRIGHTNESS;
}

// Needs an adopted CQZ_MivoImageFxBrightness in effect, as the cast is not checked at run time.
CQZ_MivoImageFxBrightnessSettings& CQZ_MivoImageFxDialog_Brightness::BrightnessSettings() {
    return static_cast<CQZ_MivoImageFxBrightness&>(*effect).settings;
}

// This dialog has no dither lists and no OnCommand of its own; its two boxes and sliders reach the
// base through Numbers.
bool CQZ_MivoImageFxDialog_Brightness::CreateControls() {
    CQZ_MivoImageFxDialog::CreateControls();
    brightnessBox.AttachToDlgItem(res::IDC_IMAGE_FX_BRIGHTNESS, window, dialogNumber);
    contrastBox.AttachToDlgItem(res::IDC_IMAGE_FX_CONTRAST, window, dialogNumber);
    return true;
}

bool CQZ_MivoImageFxDialog_Brightness::InitControls() {
    CQZ_MivoImageFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoImageFxBrightness>());
    // Signed filters, because both settings run below zero: -100 to 100 with 0 in the middle. The
    // same limits are repeated for the sliders and in Numbers.
    SetUpBox(brightnessBox, EDIT_FILTER::SignedInteger, -100, 100);
    SetUpBox(contrastBox, EDIT_FILTER::SignedInteger, -100, 100);
    SetSliderRange(res::IDC_IMAGE_FX_BRIGHTNESS_SLIDER, -100, 100);
    SetSliderRange(res::IDC_IMAGE_FX_CONTRAST_SLIDER, -100, 100);
    return true;
}

std::vector<IMAGE_FX_NUMBER> CQZ_MivoImageFxDialog_Brightness::Numbers() {
    if (effect == nullptr) return {};
    // Taken only after the null test above, since the accessor dereferences effect. Both entries
    // below point into this one settings object.
    CQZ_MivoImageFxBrightnessSettings& settings = BrightnessSettings();
    return {{&brightnessBox, res::IDC_IMAGE_FX_BRIGHTNESS_SLIDER, -100, 100,
             &settings.brightness, true},
            {&contrastBox, res::IDC_IMAGE_FX_CONTRAST_SLIDER, -100, 100, &settings.contrast,
             true}};
}

// ShowNumbers covers both boxes, as Numbers lists them both; only then is the automatic preview
// asked for.
void CQZ_MivoImageFxDialog_Brightness::UpdateControls() {
    CQZ_MivoImageFxDialog::UpdateControls();
    ShowNumbers();
    PreviewIfAuto();
}

// --- Grayscale -----------------------------------------------------------------

CQZ_MivoImageFxDialog_Grayscale::CQZ_MivoImageFxDialog_Grayscale(CQZ_MivoWorkspaceUI* owner,
                                                                 SELECTION_SET* set)
    : CQZ_MivoImageFxDialog(owner, set), CQZ_MivoImageFxDialog_DitherBase(this) {
    kind = IMAGE_FX_DIALOG_GRAYSCALE;
}

// Needs an adopted CQZ_MivoImageFxGrayscale in effect. UpdateControls calls this without a null
// test, so InitControls has to run before it.
CQZ_MivoImageFxGrayscaleSettings& CQZ_MivoImageFxDialog_Grayscale::GrayscaleSettings() {
    return static_cast<CQZ_MivoImageFxGrayscale&>(*effect).settings;
}

bool CQZ_MivoImageFxDialog_Grayscale::CreateControls() {
    CQZ_MivoImageFxDialog::CreateControls();
    methodList.AttachToDlgItem(res::IDC_IMAGE_FX_METHOD, window, dialogNumber);
    shadesBox.AttachToDlgItem(res::IDC_IMAGE_FX_SHADES, window, dialogNumber);
    CQZ_MivoImageFxDialog_DitherBase::CreateControls();
    return true;
}

bool CQZ_MivoImageFxDialog_Grayscale::InitControls() {
    CQZ_MivoImageFxDialog::InitControls();
    CQZ_MivoImageFxDialog_DitherBase::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoImageFxGrayscale>());
    // The row index is stored as the method: choosing the first row stores 0 (average), the fifth
    // 4 (luma) and the last 7 (blue).
    AddRows(methodList, {res::IDS_IMAGE_FX_GRAY_AVERAGE, res::IDS_IMAGE_FX_GRAY_MAXIMUM,
                         res::IDS_IMAGE_FX_GRAY_MINIMUM, res::IDS_IMAGE_FX_GRAY_DESATURATION,
                         res::IDS_IMAGE_FX_GRAY_LUMA, res::IDS_IMAGE_FX_GRAY_RED,
                         res::IDS_IMAGE_FX_GRAY_GREEN, res::IDS_IMAGE_FX_GRAY_BLUE});
    // The lowest number of shades is 2, not 0; the slider below and the entry in Numbers use the
    // same limits.
    SetUpBox(shadesBox, EDIT_FILTER::UnsignedInteger, 2, 255);
    SetSliderRange(res::IDC_IMAGE_FX_SHADES_SLIDER, 2, 255);
    return true;
}

std::vector<IMAGE_FX_NUMBER> CQZ_MivoImageFxDialog_Grayscale::Numbers() {
    if (effect == nullptr) return {};
    return {{&shadesBox, res::IDC_IMAGE_FX_SHADES_SLIDER, 2, 255, &GrayscaleSettings().shades,
             false}};
}

void CQZ_MivoImageFxDialog_Grayscale::UpdateControls() {
    CQZ_MivoImageFxDialog::UpdateControls();
    // The method is a row index already, so it selects its row without conversion.
    SelectRow(methodList, GrayscaleSettings().method);
    ShowNumbers();
    CQZ_MivoImageFxDialog_DitherBase::UpdateControls();
    PreviewIfAuto();
}

bool CQZ_MivoImageFxDialog_Grayscale::OnCommand(std::uint32_t commandId,
                                                DIALOG_MESSAGE& message) {
    // The low word is the control id; the high word may carry the notification code and would
    // spoil the comparison below.
    const std::uint32_t id = commandId & 0xFFFF;
    if (CQZ_MivoImageFxDialog_DitherBase::OnCommand(id, Notification(message))) return true;
    // Other notifications of the list, such as its opening or closing, are left to the base.
    if (id == res::IDC_IMAGE_FX_METHOD && Notification(message) == CBN_SELCHANGE) {
        const int row = methodList.GetCurSel();
        // A list without a selection reports -1, which must not become a method. Picking the
        // current row again stores nothing and starts no new preview.
        if (effect != nullptr && row >= 0 && row != GrayscaleSettings().method) {
            GrayscaleSettings().method = row;
            PreviewIfAuto();
        }
        // The command counts as handled even when the row was unchanged or there was no effect.
        return true;
    }
    return CQZ_MivoImageFxDialog::OnCommand(commandId, message);
}

// --- Halftone ------------------------------------------------------------------

CQZ_MivoImageFxDialog_Halftone::CQZ_MivoImageFxDialog_Halftone(CQZ_MivoWorkspaceUI* owner,
                                                               SELECTION_SET* set)
    : CQZ_MivoImageFxDialog(owner, set) {
    kind = IMAGE_FX_DIALOG_HALFTONE;
}

// Needs an adopted CQZ_MivoImageFxHalftone in effect; OnCommand makes sure of an effect before
// using it, while UpdateControls relies on InitControls having run.
CQZ_MivoImageFxHalftoneSettings& CQZ_MivoImageFxDialog_Halftone::HalftoneSettings() {
    return static_cast<CQZ_MivoImageFxHalftone&>(*effect).settings;
}

bool CQZ_MivoImageFxDialog_Halftone::CreateControls() {
    CQZ_MivoImageFxDialog::CreateControls();
    // The control id is the one Grayscale uses for its method list; here it carries the halftone
    // mode.
    modeList.AttachToDlgItem(res::IDC_IMAGE_FX_METHOD, window, dialogNumber);
    diffusionList.AttachToDlgItem(res::IDC_IMAGE_FX_DIFFUSION, window, dialogNumber);
    matrixList.AttachToDlgItem(res::IDC_IMAGE_FX_HALFTONE_MATRIX, window, dialogNumber);
    patternList.AttachToDlgItem(res::IDC_IMAGE_FX_HALFTONE_PATTERN, window, dialogNumber);
    return true;
}

bool CQZ_MivoImageFxDialog_Halftone::InitControls() {
    CQZ_MivoImageFxDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoImageFxHalftone>());
    // Row 0 is dithering and row 1 error diffusion; ShowModeControls relies on 0 meaning
    // dithering.
    AddRows(modeList, {res::IDS_IMAGE_FX_HALFTONE_DITHERING, res::IDS_IMAGE_FX_HALFTONE_DIFFUSION});
    AddRows(diffusionList, {res::IDS_IMAGE_FX_DITHER_FLOYD, res::IDS_IMAGE_FX_DITHER_STUCKI,
                            res::IDS_IMAGE_FX_DITHER_JARVIS});
    // These rows are not stored as such: the setting holds the entry of kImageFxMatrixSizes at the
    // row, so this list and that table must keep the same order.
    AddRows(matrixList,
            {res::IDS_IMAGE_FX_MATRIX_2, res::IDS_IMAGE_FX_MATRIX_4, res::IDS_IMAGE_FX_MATRIX_8});
    AddRows(patternList, {res::IDS_IMAGE_FX_PATTERN_DOT, res::IDS_IMAGE_FX_PATTERN_BAYER,
                          res::IDS_IMAGE_FX_PATTERN_CORNER, res::IDS_IMAGE_FX_PATTERN_45});
    return true;
}

// Shows the lists that matter to the current mode together with their labels and hides the rest.
// Mode 0 shows matrix and pattern; another value shows the diffusion kernel. It reads the stored
// setting, not the list, so the setting must be up to date first.
void CQZ_MivoImageFxDialog_Halftone::ShowModeControls() {
    const bool dithering = HalftoneSettings().halftoneMode == 0;
    for (std::uint32_t id : {res::IDC_IMAGE_FX_DIFFUSION_LABEL, res::IDC_IMAGE_FX_DIFFUSION})
        ShowItem(id, !dithering);
    for (std::uint32_t id :
         {res::IDC_IMAGE_FX_HALFTONE_MATRIX_LABEL, res::IDC_IMAGE_FX_HALFTONE_MATRIX,
          res::IDC_IMAGE_FX_HALFTONE_PATTERN_LABEL, res::IDC_IMAGE_FX_HALFTONE_PATTERN})
        ShowItem(id, dithering);
}

void CQZ_MivoImageFxDialog_Halftone::UpdateControls() {
    CQZ_MivoImageFxDialog::UpdateControls();
    const CQZ_MivoImageFxHalftoneSettings& settings = HalftoneSettings();
    SelectRow(modeList, settings.halftoneMode);
    SelectRow(diffusionList, settings.diffusionKernel);
    // The matrix setting is a size, so it is turned back into a row here, the reverse of the
    // lookup in TakeRow.
    SelectRow(matrixList, ImageFxMatrixRow(settings.matrixType));
    SelectRow(patternList, settings.patternType);
    ShowModeControls();
    PreviewIfAuto();
}

// Writes through the reference straight into the effect's settings. With matrix set, the row is
// looked up in kImageFxMatrixSizes; otherwise row 2 is simply stored as 2.
void CQZ_MivoImageFxDialog_Halftone::TakeRow(CQZ_ControlDropList& list, int& setting,
                                             bool matrix) {
    const int row = list.GetCurSel();
    // No selection leaves the setting as it is. The upper bound keeps the lookup within the three
    // matrix rows that InitControls adds.
    if (row < 0 || (matrix && row > 2)) return;
    const int value = matrix ? kImageFxMatrixSizes[row] : row;
    // Compared after the lookup, so that size is held against size; an equal value starts no
    // preview.
    if (value == setting) return;
    setting = value;
    PreviewIfAuto();
}

bool CQZ_MivoImageFxDialog_Halftone::OnCommand(std::uint32_t commandId,
                                               DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // With no effect there is nothing to store a row in, so a list change then falls through to
    // the base like other commands.
    if (effect != nullptr && Notification(message) == CBN_SELCHANGE) {
        CQZ_MivoImageFxHalftoneSettings& settings = HalftoneSettings();
        switch (id) {
        case res::IDC_IMAGE_FX_METHOD:
            TakeRow(modeList, settings.halftoneMode, false);
            // Must follow TakeRow, since it reads the mode just stored: after a change from row 0
            // to row 1 the matrix and pattern lists disappear and the kernel list appears.
            ShowModeControls();
            return true;
        case res::IDC_IMAGE_FX_DIFFUSION:
            TakeRow(diffusionList, settings.diffusionKernel, false);
            return true;
        case res::IDC_IMAGE_FX_HALFTONE_MATRIX:
            TakeRow(matrixList, settings.matrixType, true);
            return true;
        case res::IDC_IMAGE_FX_HALFTONE_PATTERN:
            TakeRow(patternList, settings.patternType, false);
            return true;
        default: break;
        }
    }
    return CQZ_MivoImageFxDialog::OnCommand(commandId, message);
}
