#pragma once
// The edit box every typed number goes through: an "EDIT" control that
// filters typed characters by a mode, formats numbers, can carry small spin
// arrows that step its value inside a range, and fires a value event after
// a step. The text "?" stands for a mixed value.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/system/measure_dc.h"
#include "foundation/system/multicast_event.h"
#include "foundation/text/wide_string.h"
#include "ui/controls/control.h"

class CQZ_ControlEditBox;

// Filter modes of SetFilterMode.
enum class EDIT_FILTER : std::uint32_t {
    None = 0,
    Letters = 2,
    SignedInteger = 3,
    UnsignedInteger = 4,
    SignedDecimal = 5,
    UnsignedDecimal = 6,
    Identifier = 7,
};

// Bits of the Return flags.
enum : std::uint32_t {
    EDIT_RETURN_NEXT_CONTROL = 0x2,  // mode 0: Return moves the focus on
    EDIT_RETURN_NOTIFIES = 0x1000,   // other modes: Return notifies the parent
};

// The spin arrows of an edit box: an up-down child at its right edge.
class CQZ_ControlLittleArrows : public CQZ_Control {
public:
    CQZ_ControlEditBox* owner = nullptr;
    // The arrows' window inside the box; false when it cannot be made.
    bool CreateFor(CQZ_ControlEditBox* box);
};

class CQZ_ControlEditBox : public CQZ_Control {
public:
    // Called instead of a plain Return; dialogs install NotifyOwnerDialog.
    using NotifyHook = void (*)(CQZ_Control* sender, CQZ_ControlEditBox* box);

    CQZ_ControlEditBox();
    ~CQZ_ControlEditBox() override;

    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    bool OnAttached() override;
    bool DestroyWindow() override;
    bool SelectAllText() override;
    int GetPreferredHeight() override;

    virtual bool RefreshText();
    virtual void SetUnit(int unit, bool convert);
    // Stores the mode; the window is subclassed the first time.
    virtual void SetFilterMode(std::uint32_t mode);
    virtual bool SetText(const char16_t* text, bool redraw);
    virtual bool SetInt(int value, bool redraw);
    virtual bool SetDouble(double value, int width, int decimalPlaces, bool redraw);
    // False for an empty text; else the integer at the start of the text.
    virtual bool GetInt(int& value);
    virtual int GetIntValue();
    virtual bool GetDouble(double& value);
    virtual double GetDoubleValue();
    virtual bool GetReal(double& value);
    virtual double GetRealValue();
    virtual bool IsCharAllowed(char16_t c);

    // Makes the spin arrows and the range they step in.
    bool CreateSpinArrows(double minimum, double maximum, double step);
    // The text is "?" (letter case aside).
    bool IsQuestionMark();
    // The owner dialog's OnControlNotify with code 0 and the sender's window.
    static void NotifyOwnerDialog(CQZ_Control* sender, CQZ_ControlEditBox* box);
    void SetNotifyHook(NotifyHook hook, CQZ_ControlEditBox* argument);

    int GetText(CQZ_String& holder);
    void GetTextString(std::u16string& text);
    bool GetTextFull(CQZ_String& holder);
    void ClearText();

    // One step of the spin arrows up (+1) or down (-1); fires the value event.
    void SpinStep(int direction);

    platform::WNDPROC previousProc = nullptr;
    CQZ_MeasureDC measuringContext;
    std::uint32_t returnFlags = 0;
    CQZ_Dialog* ownerDialog = nullptr;
    TQZ_Event<CQZ_ControlEditBox*> valueEvent;
    NotifyHook notifyHook = nullptr;
    CQZ_ControlEditBox* notifyArgument = nullptr;
    std::uint32_t filterMode = 0;
    bool acceptsReturn = false;
    std::unique_ptr<CQZ_ControlLittleArrows> spinArrows;
    double decimalStep = 1.0, decimalMinimum = 0.0, decimalMaximum = 100.0;
    int integerStep = 1, integerMinimum = 0, integerMaximum = 100;
    int decimalPlaces = 2;
    CQZ_String textBuffer;

protected:
    // The number format of SetDouble, with an appended unit text when given.
    static std::u16string NumberFormat(int width, int places, const char16_t* unitText);

private:
    friend platform::LRESULT EditBoxProc(platform::HWND, platform::UINT, platform::WPARAM,
                                         platform::LPARAM);
    bool OnChar(char16_t c);
    void OnKey(platform::UINT key);
    bool PointAllowed();
};

platform::LRESULT EditBoxProc(platform::HWND window, platform::UINT message,
                              platform::WPARAM wParam, platform::LPARAM lParam);
