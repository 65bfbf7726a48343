#pragma once
// The "msctls_progress32" wrapper, with a marquee for work of unknown length.
#include "ui/controls/control.h"

class CQZ_ControlProgressBar : public CQZ_Control {
public:
    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    // On: the marquee style and its animation every 50 ms; off: the style
    // goes. True.
    bool SetMarquee(bool on);
};
