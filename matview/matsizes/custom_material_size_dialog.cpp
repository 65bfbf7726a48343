// The Custom Material Size dialog.
#include "matview/matsizes/custom_material_size_dialog.h"

#include <cmath>

#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Edits a material size directly in the caller's two integers, converting between their
// thousandths and the inches shown. OnInitDialog reads them into the boxes, and ApplyControls
// writes them back on OK once both numbers are valid. Cancel and closing the window leave them as
// they were.
constexpr double kSmallestMaterial = 2.0;  // inches
constexpr double kLargestMaterial = 40.0;

// Whole thousandths of an inch, after rounding away the error of the
// decimal text (4.35 is 4350).
std::int32_t MaterialThousandths(double inches) {
    // Relies on the range check done before: 2 to 40 inches gives 2000 to 40000, which fits the
    // integer easily.
    return static_cast<std::int32_t>(std::trunc(inches * 1000.0 + 1e-6));
}

}  // namespace

CQZ_MivoCustomMaterialSizeDialog::CQZ_MivoCustomMaterialSizeDialog(std::int32_t* w, std::int32_t* h)
    : width(w), height(h) {}

INT_PTR CQZ_MivoCustomMaterialSizeDialog::Run(HWND owner, std::int32_t& w, std::int32_t& h) {
    // The dialog keeps only the addresses, so both integers must outlive the modal run.
    CQZ_MivoCustomMaterialSizeDialog dialog(&w, &h);
    return dialog.DoModal(MAKEINTRESOURCEW(res::IDD_CUSTOM_MATERIAL_SIZE), owner,
                          kCustomMaterialSizeDialogNumber, nullptr);
}

bool CQZ_MivoCustomMaterialSizeDialog::OnInitDialog() {
    widthBox.AttachToDlgItem(res::IDC_MATERIAL_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_MATERIAL_HEIGHT, window, dialogNumber);
    // A null pointer shows as 0, and ApplyControls later skips writing through it.
    const std::int32_t sizes[2] = {width != nullptr ? *width : 0, height != nullptr ? *height : 0};
    CQZ_ControlEditBox* boxes[2] = {&widthBox, &heightBox};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        boxes[i]->CreateSpinArrows(kSmallestMaterial, kLargestMaterial, 1.0);
        boxes[i]->SetDouble(sizes[i] / 1000.0, 0, 2, true);
    }
    return true;
}

bool CQZ_MivoCustomMaterialSizeDialog::ApplyControls() {
    double typed[2] = {0.0, 0.0};
    if (!widthBox.GetDouble(typed[0]) || !heightBox.GetDouble(typed[1])) return false;
    for (double value : typed) {
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // refused too.
        if (!(value >= kSmallestMaterial && value <= kLargestMaterial)) return false;
    }
    // Writing starts only after both numbers have passed, so the caller never gets a new width
    // with an old height.
    if (width != nullptr) *width = MaterialThousandths(typed[0]);
    if (height != nullptr) *height = MaterialThousandths(typed[1]);
    return true;
}

bool CQZ_MivoCustomMaterialSizeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // Only the low word holds the control id; a notification code in the high word is ignored.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoCustomMaterialSizeDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
