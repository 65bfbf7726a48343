#pragma once
// The properties view: paints the headers of a column's groups (the
// section's caption and the float/dock icon) and is the parent of the
// groups' containers and scroll bars. The main window has one for the
// docked column; every floating section window has one for its column.
#include <cstdint>

#include "foundation/system/measure_dc.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

class CQZ_MivoWorkspaceUI;
struct PROP_GROUP_COLUMN;

constexpr const char16_t* kPropViewClassName = u"WNDCLASS_CONTROLMIVOPROPVIEW";

// The view's window procedure: routes its messages to the attached view.
platform::LRESULT PropertiesParentViewWindowProc(platform::HWND hwnd, platform::UINT message,
                                                 platform::WPARAM wParam, platform::LPARAM lParam);

class CQZ_MivoPropertiesParentView : public CQZ_Control {
public:
    CQZ_MivoPropertiesParentView(CQZ_MivoWorkspaceUI* owner, PROP_GROUP_COLUMN* shown);
    ~CQZ_MivoPropertiesParentView() override;

    // A child window of the view's class at the rectangle, attached.
    bool CreateIn(platform::HWND parentWindow, std::uint32_t id, const platform::RECT& rect);
    bool OnAttached() override;
    void SetBounds(const platform::RECT& rect) override;

    void Paint(platform::HDC dc);
    // A press on a header's icon floats or docks its section.
    bool OnHeaderIconClick(int x, int y);
    // A double click anywhere on a header does the same.
    bool OnHeaderDoubleClick(int y);

    platform::HBRUSH upperBrush = nullptr;
    platform::HBRUSH lowerBrush = nullptr;
    // The caption font (the measuring context's, Arial at size 11).
    CQZ_MeasureDC measure;
    platform::HFONT captionFont = nullptr;
    PROP_GROUP_COLUMN* column = nullptr;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    platform::HICON floatingIcon = nullptr;  // 957
    platform::HICON dockedIcon = nullptr;    // 956

private:
    // Toggles the state of the group's current entry at y; `iconOnly`
    // requires x on the icon.
    bool ToggleHeaderAt(int x, int y, bool iconOnly);
};
