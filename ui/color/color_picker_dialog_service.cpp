#include "ui/color/color_picker_dialog_service.h"

#include "ui/color/color_picker_dialog.h"
#include "ui/controls/color_picker_service.h"

using namespace platform;

namespace {

class CQZ_ColorPickerDialogService : public CQZ_ColorPickerService {
public:
    int PickColor(HWND owner, CQZ_Color* color) override {
        if (color == nullptr) return IDCANCEL;
        COLOR_PICKER_VALUE value = MakeWhitePickerValue();
        value.color = *color;
        CQZ_ColorPickerDialog dialog;
        dialog.editedValue = &value;
        const auto result = static_cast<int>(
            dialog.DoModal(MAKEINTRESOURCEW(kColorPickerTemplate), owner, 0, nullptr));
        if (result == IDOK) *color = value.color;
        return result;
    }
};

}  // namespace

void InstallColorPickerDialogService() {
    static CQZ_ColorPickerDialogService service;
    SetColorPickerService(&service);
}
