#pragma once
// The vertical bar between the mat and the properties side bar: dragging it
// sideways moves it between its limits and tells the main window how far,
// which widens or narrows the side bar by as much.
#include "ui/controls/split_bar.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoControlPropertiesSplitBar : public CQZ_ControlSplitBar {
public:
    explicit CQZ_MivoControlPropertiesSplitBar(CQZ_MivoWorkspaceUI* owner);

    void OnDrag(int x, int y, std::uint32_t keyFlags) override;

    // The bar's left edge stays at or right of `minimum`, its right edge at
    // or left of `maximum` (the parent's client coordinates). With a
    // right reserve the maximum follows the parent's width: that many
    // pixels stay right of the bar.
    int minimum = 0;
    int maximum = 0x7FFF;
    int rightReserve = 0;
    CQZ_MivoWorkspaceUI* workspace = nullptr;

protected:
    // The main window's ResizePropertiesPanel.
    virtual void ReportMove(int distance);
};
