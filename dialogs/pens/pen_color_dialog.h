#pragma once
// CQZ_MivoPenColorDialog ("Choose Pen Color"): gives the selected objects a
// pen of the default pen library as one undo step "Stroke pen", and manages
// the library's pen sets and their pens, each change saved at once to the
// set's file (a failed save or delete is reported).
#include <string_view>

#include "appcontrols/pens/pen_colors.h"
#include "dialogs/names/rename_dialog.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoControlStrokeButton4;
class CQZ_MivoWorkspaceUI;
class CQZ_PenLibrary;
class CQZ_PenRecord;
class CQZ_PenSetRecord;

inline constexpr std::uint32_t kPenColorDialogNumber = 2159;

// Name request modes.
enum PEN_NAME_MODE : std::int32_t {
    PEN_NAME_ADD_COLOR = 1,
    PEN_NAME_RENAME_COLOR = 2,
    PEN_NAME_ADD_SET = 3,
    PEN_NAME_RENAME_SET = 4,
};

// A set name becomes the file name "<name>.pens": false for one with a
// path separator, "..", a control character, or whose file name would be
// longer than a file system's 255 bytes.
bool IsUsablePenSetFileName(std::u16string_view name);

class CQZ_MivoPenColorDialog : public CQZ_Dialog {
public:
    // `initial` (may be null) is the selection's common pen; the stroke
    // button (may be null) shows the applied pen.
    CQZ_MivoPenColorDialog(CQZ_PenLibrary* library, const CQZ_PenRecord* initial,
                           CQZ_MivoWorkspaceUI* workspace, CQZ_MivoControlStrokeButton4* button);
    ~CQZ_MivoPenColorDialog() override;

    bool CreateControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    virtual void EndWithResult(platform::INT_PTR result);

    void UpdateScrollRange();
    void SelectPenSet();
    // OK: the selected pen to every selected object as one step; false
    // without a selected pen.
    bool ApplyPen();
    // The validator of the name requests (the dialog as user data).
    static bool ValidateName(const CQZ_String& text, std::int32_t mode, platform::HWND owner,
                             void* dialog);
    void AddColor();
    void RenameColor();
    void RemoveColor();
    void AddPenSet();
    void RenamePenSet();
    void RemovePenSet();
    // The menu's items enabled by the set and the selected pen.
    void OnMenuOpening(CQZ_ControlButtonMenu* button);
    void OnMenuCommand(unsigned long command);
    void OnScrolled(long position);

    // The set of the drop list's current entry (null without sets).
    CQZ_PenSetRecord* CurrentListSet();
    // Asks for a name; true with the accepted one in `name`.
    virtual bool AskName(std::int32_t mode, const std::u16string& start, std::u16string& name);
    // Yes to the question (string id with the name for "%s").
    virtual bool AskYes(std::uint32_t captionId, std::uint32_t questionId,
                        const std::u16string& name);
    // Saves the set; a failure is reported to the user.
    void SaveSet(CQZ_PenSetRecord* set);

    CQZ_ControlDropList setList;
    CQZ_MivoControlPenColors penList{this};
    CQZ_ControlScrollView scrollView;
    CQZ_ControlScrollBar scrollBar;
    CQZ_ControlButtonMenu menuButton;
    CQZ_PenLibrary* library;
    const CQZ_PenRecord* chosenPen;
    CQZ_MivoWorkspaceUI* workspace;
    CQZ_MivoControlStrokeButton4* strokeButton;
    RENAME_REQUEST nameRequest;
};
