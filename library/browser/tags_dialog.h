#pragma once
// The tag dialogs of the library browsers: title, artist, category, four
// keywords and a description of one library file. The entry changes in
// memory; an SVG design also gets its file's "mivo_meta" element rewritten
// and its index row updated. CQZ_MivoMyLibraryTagsDialog serves the designs
// library; the mat-template and pattern libraries share
// CQZ_MivoMyCanvasTagsDialog, which neither locks content-container designs
// nor keeps the description.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoFileEntry;
struct LIBRARY_FILE_INDEX;

// The dialog's log number.
inline constexpr std::uint32_t kTagsDialogNumber = 460;
// Longest title, artist and category; longest description.
inline constexpr std::uint32_t kMaxTagLength = 64;
inline constexpr std::uint32_t kMaxTagDescriptionLength = 255;

class CQZ_MivoMyLibraryTagsDialog : public CQZ_Dialog {
public:
    // The entry and the index of the library that shows it (either may be
    // null; neither is owned).
    CQZ_MivoMyLibraryTagsDialog(CQZ_MivoFileEntry* entry, LIBRARY_FILE_INDEX* index);
    ~CQZ_MivoMyLibraryTagsDialog() override;

    // Modal over the owner; IDOK once the tags were applied and saved.
    platform::INT_PTR Run(platform::HWND owner);

    bool OnInitDialog() override;
    // The controls from the entry; a content-container design of the designs
    // library is shown read-only.
    void UpdateControls() override;
    // The checked texts into the entry, stopping at the first failure with an
    // "Invalid Input" box.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    // For an SVG design: its file rewritten with the new metadata (through
    // the temporary folder "_meta") and its index row updated. False, with
    // an error box, when the file cannot be rewritten.
    bool SaveTags();

    std::vector<std::u16string> categories;
    CQZ_ControlStaticText sourceText;
    CQZ_ControlEditBox titleBox, artistBox;
    CQZ_ControlDropList categoryList;
    CQZ_ControlEditBox keywordBoxes[4];
    CQZ_ControlEditBox descriptionBox;
    CQZ_ControlButton okButton;
    CQZ_MivoFileEntry* entry = nullptr;
    LIBRARY_FILE_INDEX* index = nullptr;

protected:
    // The designs library's habits; the mat-template and pattern dialogs
    // clear it.
    bool designsLibrary_ = true;
};

class CQZ_MivoMyCanvasTagsDialog : public CQZ_MivoMyLibraryTagsDialog {
public:
    CQZ_MivoMyCanvasTagsDialog(CQZ_MivoFileEntry* entry, LIBRARY_FILE_INDEX* index);
};

class CQZ_MivoMyPatternsTagsDialog : public CQZ_MivoMyCanvasTagsDialog {
public:
    using CQZ_MivoMyCanvasTagsDialog::CQZ_MivoMyCanvasTagsDialog;
};
