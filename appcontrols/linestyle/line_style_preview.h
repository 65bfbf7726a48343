#pragma once
// A small self-drawn control that shows a dash style as a horizontal sample
// line: the Line Style dialog points it at the style it edits and asks it to
// redraw after every change.
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

struct DASH_PATTERN;
class CQZ_Dialog;

inline constexpr char16_t kLineStylePreviewClass[] = u"WNDCLASS_CONTROLLINESTYLE";

class CQZ_MivoControlLineStylePreview : public CQZ_Control {
public:
    // Registers the window class the first time.
    explicit CQZ_MivoControlLineStylePreview(CQZ_Dialog* owner);
    ~CQZ_MivoControlLineStylePreview() override;

    // Stores the control in its window and adds double-clicks to the class.
    bool OnAttached() override;
    // Renders at once.
    void Redraw() override;
    // With a style: grey, then the style's dashes along the middle from
    // x = 4; without one a plain line over the background.
    void Render(platform::HDC dc);

    const DASH_PATTERN* pattern = nullptr;  // not owned; the owner sets it
    CQZ_Dialog* owner = nullptr;
};
