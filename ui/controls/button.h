#pragma once
// The button family on the "BUTTON" class: push buttons with text and an
// icon, the sticky toggle, check boxes, radio buttons, the segmented view,
// group boxes, the button that drops down a menu and the colour button.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "foundation/system/multicast_event.h"
#include "foundation/text/wide_string.h"
#include "ui/controls/control.h"

// What a push button may own beside its icon handle.
struct BUTTON_IMAGE_RECORD {
    platform::HICON icon = nullptr;
};

class CQZ_ControlButton : public CQZ_Control {
public:
    ~CQZ_ControlButton() override;
    bool CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                          std::uint32_t stringId) override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    int GetPreferredHeight() override;
    // The program's icon resource at its own size as the button's image;
    // the same id again does nothing. False when the icon is missing.
    virtual bool SetIconById(std::uint32_t iconId);
    virtual bool SetIconByName(const char16_t* name);
    // The string-table text as the window text; true when it was set.
    bool SetTextFromResource(std::uint32_t stringId);

    std::unique_ptr<BUTTON_IMAGE_RECORD> imageRecord;
    platform::HICON icon = nullptr;
    std::uint32_t iconId = 0;
    CQZ_String text;

private:
    bool UseIcon(platform::HICON loaded);
};

class CQZ_ControlButtonSticky : public CQZ_Control {
public:
    ~CQZ_ControlButtonSticky() override;
    bool CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                          std::uint32_t stringId) override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    int GetPreferredHeight() override;
    // A 16 x 16 icon; the same id again does nothing.
    bool SetIcon(std::uint32_t newIconId);

    platform::HICON icon = nullptr;
    std::uint32_t iconId = 0;
};

class CQZ_ControlCheckBox : public CQZ_Control {
public:
    int GetControlKind() override;
    bool CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                          std::uint32_t stringId) override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    int GetPreferredHeight() override;

    std::uint32_t word = 0;
};

class CQZ_ControlRadioButton : public CQZ_Control {
public:
    ~CQZ_ControlRadioButton() override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    int GetPreferredHeight() override;
    // A 16 x 16 icon replaces the previous one; false when it cannot be loaded.
    bool SetIcon(std::uint32_t iconId);

    platform::HICON icon = nullptr;
};

// Always bound to a dialog item; only frees its icon.
class CQZ_ControlSegmentedView : public CQZ_Control {
public:
    ~CQZ_ControlSegmentedView() override;
    int GetPreferredHeight() override;

    platform::HICON icon = nullptr;
};

class CQZ_ControlGroupBox : public CQZ_Control {
public:
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    int GetPreferredHeight() override;
};

// A push button that drops down a pop-up menu when pressed.
class CQZ_ControlButtonMenu : public CQZ_Control {
public:
    ~CQZ_ControlButtonMenu() override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    // Leaves the window alone; it goes with the destructor.
    bool DestroyWindow() override;
    bool OnAttached() override;
    int GetPreferredHeight() override;
    bool SetIcon(std::uint32_t newIconId);
    // The press: listeners fill the menu, it drops down under the button, and
    // the chosen command (0 for none) is dispatched.
    void OnPress();

    platform::WNDPROC previousProc = nullptr;
    TQZ_Event<CQZ_ControlButtonMenu*> menuOpeningEvent;
    TQZ_Event<unsigned long> commandEvent;
    platform::HMENU menu = nullptr;
    std::uint32_t iconId = 0;
    bool useFirstSubmenu = false;
    platform::HICON icon = nullptr;
};

// A button showing a colour swatch that opens the colour picker.
class CQZ_ControlColorButton : public CQZ_Control {
public:
    explicit CQZ_ControlColorButton(CQZ_Dialog* ownerDialog);
    ~CQZ_ControlColorButton() override;
    bool Create(CQZ_Dialog* parent, std::uint32_t itemId, const platform::RECT& rect,
                const char16_t* text) override;
    bool OnAttached() override;
    int GetPreferredHeight() override;
    // Shows the colour on the whole client area (redraws when asked).
    void SetColor(const CQZ_Color& newColor, bool redraw);
    // The press: the picker on a copy of the colour, then a click to the parent.
    void OnPress();
    // The picker closed with `result` (1: OK).
    void OnPickerClosed(int result);

    CQZ_Dialog* ownerDialog = nullptr;
    CQZ_Dialog* pickerDialog = nullptr;
    CQZ_Color* workingColor = nullptr;
    CQZ_Color color;
    bool firstFlag = true;
    bool locked = false;
    bool mixed = false;
    platform::HBITMAP swatch = nullptr;
    platform::HANDLE previousImage = nullptr;
    platform::BITMAPINFOHEADER swatchHeader;
    platform::WNDPROC previousProc = nullptr;

private:
    void ReleaseSwatch();
};
