#pragma once
// The 3 x 3 reference-point picker of the Position and size section: nine
// small squares, the chosen one marked in red. The chosen point is one
// process-wide value that the section reads to convert between the
// selection's bounds and its X and Y fields.
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

constexpr const char16_t* kPositionPickerClassName = u"WNDCLASS_CONTROL_PROPPOSREF";

class CQZ_MivoPropertiesSectionUI4PosSize;

// 0 top-left ... 8 bottom-right, row by row; 0 at every start.
int& PropertiesReferencePoint();

class CQZ_MivoControlPropertiesPosition : public CQZ_Control {
public:
    explicit CQZ_MivoControlPropertiesPosition(CQZ_MivoPropertiesSectionUI4PosSize* owner);
    ~CQZ_MivoControlPropertiesPosition() override;

    // Registers the window class once (templates name it).
    static void RegisterWindowClass();
    bool OnAttached() override;
    // Stores whether clicks count; the picker keeps drawing its marker.
    bool Enable(bool enable) override;

    void Paint(platform::HDC dc);
    // True (and nothing changes) while not clickable; else the point under
    // (x, y) is chosen, the section told, the picker redrawn: false.
    bool OnClick(int x, int y);

    bool clickable = true;
    platform::HPEN markerPen = nullptr;
    CQZ_MivoPropertiesSectionUI4PosSize* section = nullptr;
};
