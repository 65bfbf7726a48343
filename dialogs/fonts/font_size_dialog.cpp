// The font size dialog of Text > Size > "Other...".
#include "dialogs/fonts/font_size_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "model/document/project_document.h"
#include "model/text/glyph_attributes.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

CQZ_MivoFontSizeDialog::CQZ_MivoFontSizeDialog(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {}

// unitFactor turns a stored size into the document's unit: OnInitDialog multiplies by it and
// ApplyControls divides. With a factor of 25.4, a stored 0.5 is shown as 12.7 and read back as
// 0.5.
void CQZ_MivoFontSizeDialog::SetUnits(std::int32_t documentUnit) {
    const DOCUMENT_UNIT_FACTOR unit = DocumentUnitFactor(documentUnit);
    unitFactor = unit.factor;
    sizeBox.SetUnit(unit.boxUnit, false);
}

bool CQZ_MivoFontSizeDialog::OnInitDialog() {
    sizeBox.AttachToDlgItem(res::IDC_FONT_SIZE_VALUE, window, dialogNumber);
    sizeBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    AddDialogNotifyHandler(sizeBox.valueEvent, this);
    EnterRunsDefaultButton(sizeBox);
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // The units must be set before the size is written, because the next line uses unitFactor.
    // Without a document, unit 0 is taken.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    sizeBox.SetDouble(DefaultGlyphAttributes().fontSize * unitFactor, 0, 3, true);
    return true;
}

bool CQZ_MivoFontSizeDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Enter in the size box commits it and runs OK.
    if (RunDefaultOnEnter(*this, message)) return true;
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoFontSizeDialog::OnControlNotify(WPARAM, LPARAM control) {
    // A committed number is written back with three decimals; other text
    // is left alone.
    double typed = 0.0;
    if (reinterpret_cast<HWND>(control) == sizeBox.window && sizeBox.GetDouble(typed))
        sizeBox.SetDouble(typed, 0, 3, true);
    return false;
}

// Both tests come before the shared attributes are touched, so a refused entry changes nothing.
bool CQZ_MivoFontSizeDialog::ApplyControls() {
    double typed = 0.0;
    if (!sizeBox.GetDouble(typed)) return false;
    const double size = typed / unitFactor;
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    if (!(size > 0.0)) return false;
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    current.fontSize = size;
    // One size now applies, so the mark for mixed sizes is cleared together with the new value.
    current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
    return true;
}

bool CQZ_MivoFontSizeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoFontSizeDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
