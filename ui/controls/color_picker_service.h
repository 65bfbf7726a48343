#pragma once
// What the colour button needs of the colour picker, which is built on the
// dialog base elsewhere: a modal run on a colour, owned by a window. The
// picker library installs its service; without one a press picks nothing.
#include "foundation/system/color.h"
#include "platform/winsys/winsys.h"

class CQZ_ColorPickerService {
public:
    virtual ~CQZ_ColorPickerService() = default;
    // Runs the picker (IDD_COLOR_PICKER) modally over `owner` on `color`, which
    // holds the choice when the answer is 1 (OK).
    virtual int PickColor(platform::HWND owner, CQZ_Color* color) = 0;
};

// The installed service (null: none); the caller keeps ownership.
void SetColorPickerService(CQZ_ColorPickerService* service);
CQZ_ColorPickerService* GetColorPickerService();
