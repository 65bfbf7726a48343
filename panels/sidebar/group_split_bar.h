#pragma once
// The bar over a group's bottom band in the properties view: dragging it
// resizes the group as the strip's resize handle does.
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

struct PROP_GROUP;

class CQZ_MivoControlPropertiesGroupSplitBar : public CQZ_Control {
public:
    CQZ_MivoControlPropertiesGroupSplitBar();
    ~CQZ_MivoControlPropertiesGroupSplitBar() override;
    // A child of the view at the rectangle.
    bool CreateIn(platform::HWND parentWindow, const platform::RECT& rect);
    bool OnAttached() override;
    int Thickness() const { return kThickness; }

    void Paint(platform::HDC dc);
    void OnButtonDown(int y);
    void OnDrag(int y);
    void OnButtonUp();

    static constexpr int kThickness = 8;
    PROP_GROUP* group = nullptr;
    bool dragging = false;
    bool enabled = true;
};
