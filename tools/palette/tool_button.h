#pragma once
// The buttons of the tool palette: TOOL_BUTTON_ITEM (one tool of a button),
// CQZ_MivoToolsButtonUI (the button's model: its tools, the current one and
// its pressed and hover states) and CQZ_MivoToolsButton (the model on an
// owner-drawn button window, with the hold timer that opens the pop-out).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"
#include "ui/controls/button.h"

class CQZ_MivoToolsUI;
class CQZ_MivoToolsExtrasDialog;

// An icon handle with its drawing size.
struct TOOL_ICON_RECORD {
    std::int32_t width = 16;
    std::int32_t height = 16;
    platform::HICON icon = nullptr;
};

struct TOOL_BUTTON_ITEM {
    TOOL_BUTTON_ITEM() = default;
    TOOL_BUTTON_ITEM(const TOOL_BUTTON_ITEM&) = delete;
    TOOL_BUTTON_ITEM& operator=(const TOOL_BUTTON_ITEM&) = delete;
    ~TOOL_BUTTON_ITEM();

    std::int32_t toolId = 0;
    TOOL_ICON_RECORD icon;
    CQZ_String name;  // shown by the pop-out; empty without a name id
    CQZ_String hint;
};

// The hold timer of a button and its delay.
constexpr platform::UINT_PTR kToolButtonHoldTimer = 9999;
constexpr platform::UINT kToolButtonHoldMs = 250;

class CQZ_MivoToolsButtonUI {
public:
    CQZ_MivoToolsButtonUI(CQZ_MivoToolsUI* palette, std::int32_t groupIndex);
    virtual ~CQZ_MivoToolsButtonUI();

    virtual bool IsPressed() const { return pressed; }
    virtual void SetPressed(bool isPressed, std::int32_t toolId);
    virtual void SelectItem(std::int32_t toolId);
    // The current item's tool; else the first item's; else the group index.
    virtual std::int32_t GetToolId() const;
    virtual const std::vector<std::unique_ptr<TOOL_BUTTON_ITEM>>& GetItems() const { return items; }
    virtual bool HasSeveralItems() const { return items.size() > 1; }
    virtual void SetCurrentItem(TOOL_BUTTON_ITEM* item) { currentItem = item; }
    // The icon id is not used.
    virtual TOOL_BUTTON_ITEM* AddItemWithoutIcon(std::int32_t toolId, std::uint32_t iconId,
                                                 std::int32_t nameId, std::int32_t hintId);
    virtual TOOL_BUTTON_ITEM* AddItem(std::int32_t toolId, std::uint32_t iconId,
                                      std::int32_t nameId, std::int32_t hintId);
    // The item of a tool, or null.
    TOOL_BUTTON_ITEM* FindItem(std::int32_t toolId) const;

    CQZ_MivoToolsUI* palette = nullptr;
    const std::int32_t groupIndex;
    platform::UINT_PTR timerId = 0;
    bool mouseHeld = false;
    std::vector<std::unique_ptr<TOOL_BUTTON_ITEM>> items;
    TOOL_BUTTON_ITEM* currentItem = nullptr;
    // Hover frame; a record never loaded; pressed frame; more-tools marker.
    TOOL_ICON_RECORD frameIcons[4];
    bool pressed = false;
    bool hover = false;

protected:
    // Repaints the button's window, when it has one.
    virtual void Repaint() {}
};

class CQZ_MivoToolsButton : public CQZ_MivoToolsButtonUI, public CQZ_ControlButton {
public:
    CQZ_MivoToolsButton(CQZ_MivoToolsUI* palette, std::int32_t groupIndex);
    ~CQZ_MivoToolsButton() override;

    void SetPressed(bool isPressed, std::int32_t toolId) override;
    void SelectItem(std::int32_t toolId) override;
    std::int32_t GetToolId() const override;
    // Takes over the window: its procedure, the group's items, the pop-out
    // of a group button and the frame icons.
    bool OnAttached() override;
    // The owner-drawn image of the button into the item's rectangle.
    void Draw(const platform::DRAWITEMSTRUCT& item, platform::HBRUSH background);
    // Opens the pop-out at the button's top-right corner.
    void Popup();

    std::unique_ptr<CQZ_MivoToolsExtrasDialog> extras;  // null for a single tool
    platform::WNDPROC previousProc = nullptr;

protected:
    void Repaint() override;

private:
    friend platform::LRESULT ToolsButtonWindowProc(platform::HWND, platform::UINT,
                                                   platform::WPARAM, platform::LPARAM);
    platform::LRESULT OnMessage(platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam);
};

platform::LRESULT ToolsButtonWindowProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);
