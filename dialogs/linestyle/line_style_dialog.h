#pragma once
// CQZ_MivoEditLineStyleDialog: edits a dash style as up to four dash and
// gap lengths with a live preview. "Replace" writes the lengths back into
// the edited style when it is one of the user's own; "Add" appends them as
// a new user style to the user stroke set and saves the set.
#include <array>

#include "appcontrols/linestyle/line_style_preview.h"
#include "model/object/dash_pattern.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;

inline constexpr std::uint32_t kLineStyleDialogNumber = 2121;

class CQZ_MivoEditLineStyleDialog : public CQZ_Dialog {
public:
    // `edited` (may be null) stays the caller's.
    CQZ_MivoEditLineStyleDialog(CQZ_MivoWorkspaceUI* workspace, DASH_PATTERN* edited);

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The box's number (0 when empty) into the working copy, normalised, and
    // the preview redrawn.
    void CommitBox(int index);
    // The eight numbers into the working copy's first eight lengths.
    void ReadBack();
    // Into the edited style (a user style only); ends with OK.
    void Replace();
    // A new user style in the user stroke set, which is saved; it becomes
    // the edited style and the dialog ends with OK.
    void Add();

    std::array<CQZ_ControlEditBox, 8> lengthBoxes;
    CQZ_MivoControlLineStylePreview preview{this};
    CQZ_ControlButton replaceButton;
    CQZ_MivoWorkspaceUI* workspace;
    DASH_PATTERN* edited;
    DASH_PATTERN working;
};
