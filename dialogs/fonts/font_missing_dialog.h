#pragma once
// CQZ_MivoFontMissingDialog: "Missing Font" asks, while a project opens,
// which installed font replaces a font the project names but the system
// lacks: "Replace" ends with OK and the chosen face name, "Ignore" leaves
// the font as it is.
#include <cstdint>

#include "appcontrols/fonts/font_samples.h"
#include "foundation/text/wide_string.h"
#include "model/text/font_list.h"
#include "ui/controls/control_drop_list.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;

// The kinds of fonts FillFontList lists.
enum MISSING_FONT_LIST_KIND : std::int32_t {
    MISSING_FONT_LIST_ALL = 0,
    MISSING_FONT_LIST_SYSTEM = 1,
    MISSING_FONT_LIST_FILES = 2,
    MISSING_FONT_LIST_CONTENT = 3,
};

class CQZ_MivoFontMissingDialog : public CQZ_Dialog {
public:
    CQZ_MivoFontMissingDialog(CQZ_MivoWorkspaceUI* owner, const CQZ_String& missing);
    ~CQZ_MivoFontMissingDialog() override;

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // The face names of the fonts of the kind, in the font list's order.
    virtual void FillFontList(std::int32_t kind);
    // Rows of 300 by 20 pixels.
    virtual void MeasureRow(platform::MEASUREITEMSTRUCT& measure);
    // Takes the selected font as the replacement and ends with OK; nothing
    // without a valid selection.
    bool Replace();

    // The row the missing name starts on: the first font whose face name
    // sorts after it, character by character; row 0 when none does.
    static int FirstRowAfter(const FONT_LIST& fonts, const CQZ_String& missing);

    CQZ_MivoWorkspaceUI* workspace;
    CQZ_String missingName;
    CQZ_String replacementName;  // empty until "Replace"
    CQZ_ControlDropList fontList;
    FONT_SAMPLE_LIST samples;
};

// The dialog's log number.
inline constexpr std::uint32_t kFontMissingDialogNumber = 2220;
