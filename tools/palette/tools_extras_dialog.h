#pragma once
// CQZ_MivoToolsExtrasDialog: the pop-out list of a group button's tools.
// Its rows are drawn once, when it first pops out, into a sheet with a
// plain and a highlighted column; showing it and moving over it only copy
// rows. The main window makes one per group button at start-up: none of
// them draws anything until it is used.
#include <cstdint>

#include "ui/dialogs/dialog.h"

class CQZ_MivoToolsButton;

constexpr int kToolsExtrasRowHeight = 28;
constexpr int kToolsExtrasWidth = 200;

class CQZ_MivoToolsExtrasDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoToolsExtrasDialog(CQZ_MivoToolsButton* button);
    ~CQZ_MivoToolsExtrasDialog() override;

    bool OnInitDialog() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    bool OnEraseBkgnd(platform::HDC) override { return true; }
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonUp(int x, int y, platform::WPARAM keys) override;
    // A right click while the list holds the mouse closes it without a pick.
    bool OnRButtonUp(int x, int y, platform::WPARAM keys) override;
    void OnCaptureLost() override;
    // Hands the loss of the mouse capture to OnCaptureLost.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // Makes the sheet and the composed image and draws the rows, once.
    void MakeImages();
    // Draws every row into the sheet.
    void RenderSheet();
    // The rows for the hovered tool and the button's tool into the composed image.
    void Compose();
    // Shows the list at the button's top-right corner and captures the mouse.
    void Popup();
    // The row at y, -1 for none.
    int HitTest(int y) const;
    int ItemCount() const;

    CQZ_MivoToolsButton* owner = nullptr;
    int rowHeight = kToolsExtrasRowHeight;
    platform::RECT clientRect{0, 0, kToolsExtrasWidth, 0};
    platform::HDC composedDC = nullptr, sheetDC = nullptr;
    platform::HBITMAP composed = nullptr, sheet = nullptr;
    platform::HGDIOBJ composedOld = nullptr, sheetOld = nullptr;
    std::int32_t hoveredTool = 0;
    platform::HBRUSH background = nullptr;

private:
    // A row was picked (or the click fell beside every row): hides the list.
    void Pick(int y);
    void CopyToWindow();
};
