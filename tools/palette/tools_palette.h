#pragma once
// The tool palette along the left edge of the main window: CQZ_MivoToolsUI
// holds the 19 tool buttons and asks the workspace to make a button's tool
// current; the workspace answers with SelectTool, whatever started the
// change. CQZ_MivoToolsDialog draws the owner-drawn buttons and
// CQZ_MivoToolsPanel is the window the main window makes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/palette/tool_button.h"
#include "ui/dialogs/dialog.h"

class CQZ_ToolWorkspace;

constexpr int kToolPaletteButtonCount = 19;

// One button of the palette: its group (the tool id of its first tool), its
// template item (0 for a button without a window), its tooltip and its
// first tool's icon and name.
struct TOOL_PALETTE_ENTRY {
    std::int32_t group;
    std::uint32_t itemId;
    std::int32_t tooltipId;
    std::uint32_t iconId;
    std::int32_t nameId;
};
// The entries in member order.
const std::array<TOOL_PALETTE_ENTRY, kToolPaletteButtonCount>& ToolPaletteEntries();
// The entry whose group is the tool id, or null.
const TOOL_PALETTE_ENTRY* ToolPaletteEntryForGroup(std::int32_t group);
// The member that shows a tool (0 for every tool no button has).
int ToolPaletteMemberForTool(std::int32_t toolId);

class CQZ_MivoToolsUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoToolsUI(CQZ_ToolWorkspace* workspace);
    ~CQZ_MivoToolsUI() override;

    // Asks the workspace to make the tool current; true.
    virtual bool ChooseTool(std::int32_t toolId);
    virtual void OnButtonChosen(CQZ_MivoToolsButton* button);
    virtual void OnButtonPressed(CQZ_MivoToolsButton* button, bool flag);
    virtual void OnButtonHover(CQZ_MivoToolsButton*) {}
    // Shows the tool as current (the workspace calls it); makes nothing current.
    virtual void SelectTool(std::int32_t toolId);
    virtual void EnableButtons(bool enable);
    virtual CQZ_MivoToolsButton* GetButton(int member);
    CQZ_MivoToolsButton* FindButtonForTool(std::int32_t toolId);

    bool CreateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    std::array<std::unique_ptr<CQZ_MivoToolsButton>, kToolPaletteButtonCount> buttons;
    CQZ_ToolWorkspace* workspace = nullptr;
    CQZ_MivoToolsButton* pressedButton = nullptr;
    platform::HWND tooltipWindow = nullptr;
    std::uint8_t flag = 0;
};

class CQZ_MivoToolsDialog : public CQZ_MivoToolsUI {
public:
    using CQZ_MivoToolsUI::CQZ_MivoToolsUI;
    // Draws the owner-drawn buttons, then lets the message go on.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
};

class CQZ_MivoToolsPanel : public CQZ_MivoToolsDialog {
public:
    using CQZ_MivoToolsDialog::CQZ_MivoToolsDialog;
    ~CQZ_MivoToolsPanel() override;
    // The palette window in place of the main window's placeholder item;
    // true.
    bool Create(CQZ_Dialog* mainWindow, std::uint32_t placeholderItem);
    bool OnPaint(DIALOG_MESSAGE& message) override;
    bool OnEraseBkgnd(platform::HDC) override { return true; }
    // The layout stretches the palette with the main window's height: on a
    // screen shorter than the template the strip closes up to keep every
    // button in view (palette_fit.cpp).
    bool OnSize(int width, int height) override;
    // Closed up as far as it goes and still taller than the palette (a
    // scaled small screen), the strip scrolls by the wheel, a notch a
    // button.
    bool OnMouseWheel(int delta, DIALOG_MESSAGE& message) override;
    // While the strip scrolls, a band at each end of the palette shows an
    // arrow, dark where more buttons lie that way; a click on it scrolls a
    // button that way (palette_fit.cpp).
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonDblClk(int x, int y, platform::WPARAM keys) override;

private:
    // Places the buttons for the palette's height and the scroll offset;
    // while the strip scrolls, the buttons that do not lie wholly between
    // the arrow bands are hidden.
    void FitButtons(int height);
    // Scrolls the strip by `pixels` (down positive) within its range; true
    // when it moved.
    bool ScrollStrip(int pixels);
    // A click at `y` on an arrow band scrolls a button that way; false
    // elsewhere.
    bool ClickScrollArrow(int y);
    void PaintScrollHints(platform::HDC dc, const platform::RECT& client) const;
    struct TEMPLATE_PLACE {
        platform::HWND window;
        platform::RECT rect;  // in the palette's client coordinates
    };
    // Where the template put the shown buttons and rules.
    std::vector<TEMPLATE_PLACE> templatePlaces;
    // How far the strip is scrolled up, and how far it can be, in pixels.
    int scrollOffset = 0, scrollRange = 0, buttonStep = 0;
    // The height of each arrow band: 0 while every button fits.
    int hintHeight = 0;
};

// A child window's rectangle in its parent's client coordinates.
platform::RECT ChildRectInParent(platform::HWND parent, platform::HWND child);

// Takes the rectangle of a main-window item in the window's client
// coordinates and destroys the item's window; false without the item.
bool TakePlaceholderRect(CQZ_Dialog* mainWindow, std::uint32_t itemId, platform::RECT& rect);
