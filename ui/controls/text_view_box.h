#pragma once
// A read-only text box bound to a dialog item.
#include "foundation/text/wide_string.h"
#include "ui/controls/control.h"

class CQZ_ControlTextViewBox : public CQZ_Control {
public:
    bool OnAttached() override;
    // Both answer true.
    bool Enable(bool enable) override;
    bool Show(bool show) override;
    // The window text, at most 1024 characters.
    bool GetText(CQZ_String& holder);
};
