#pragma once
// CQZ_ProjectInfoPage: the base of the pages with a strip of project cells
// (the welcome page, the recovered projects dialog): an information text that
// shows the name of the cell under the mouse.
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_ProjectThumbs;

class CQZ_ProjectInfoPage : public CQZ_Dialog {
public:
    // Shows the text at once; nothing before the control is attached.
    virtual void SetInfoText(const char16_t* text);
    // The cells pass the text of the cell under the mouse to SetInfoText
    // (empty when the mouse is over no cell).
    void FollowHover(CQZ_ProjectThumbs& thumbs);

    CQZ_ControlStaticText infoText;
};
