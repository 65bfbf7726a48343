#pragma once
// A "STATIC" label whose text comes from the string table, a number or a
// formatted text.
#include <cstdint>

#include "foundation/text/wide_string.h"
#include "ui/controls/control.h"

class CQZ_ControlStaticText : public CQZ_Control {
public:
    // The string (empty when missing), then Create.
    bool CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                          std::uint32_t stringId) override;
    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    // Creates nothing.
    bool CreateEx(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                  const char16_t* text) override;
    int GetPreferredHeight() override;

    bool SetTextFromResource(std::uint32_t stringId);
    bool SetNumber(int value);
    // A "%.3f" text.
    bool SetReal(double value);

    CQZ_String text;

protected:
    // Creates the label and runs the family's attach steps.
    bool CreateLabel(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                     const char16_t* label, bool attach);
};
