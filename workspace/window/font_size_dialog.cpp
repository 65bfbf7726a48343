// The font size dialog of Text > Size > "Other...".
#include "workspace/window/font_size_dialog.h"

#include "model/text/glyph_attributes.h"
#include "resources/resource_ids.h"

using namespace platform;

bool CQZ_MivoFontSizeDialog::OnInitDialog() {
    sizeBox.AttachToDlgItem(res::IDC_FONT_SIZE_VALUE, window, dialogNumber);
    sizeBox.places = 2;
    sizeBox.SetDouble(size, 0, 2, true);
    return true;
}

// Writes the default attributes as well as the member, and does so only after the value passed; a
// rejected entry changes neither.
bool CQZ_MivoFontSizeDialog::ApplyControls() {
    double typed = 0.0;
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    if (!sizeBox.GetDouble(typed) || !(typed > 0.0)) return false;
    size = typed;
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    current.fontSize = size;
    current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
    return true;
}

bool CQZ_MivoFontSizeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK:
        // A refused size still counts as a handled command, so the dialog simply stays open.
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

// Closing the window counts as Cancel: no size is applied.
bool CQZ_MivoFontSizeDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
