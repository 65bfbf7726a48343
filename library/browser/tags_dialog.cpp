// The tag dialogs of the library browsers.
#include "library/browser/tags_dialog.h"

#include "foundation/files/program_folders.h"
#include "library/entries/file_entry.h"
#include "library/fonts/font_glyph_set.h"
#include "library/index/library_file_index.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Shows one library entry's tags in a modal dialog, checks the edited texts and stores them in the
// entry. Run starts the dialog; OnInitDialog attaches and empties the controls before
// UpdateControls fills them, and OK goes through ApplyControls and then SaveTags, closing the
// dialog if both succeed. The entry and the index belong to the caller and are not freed here. The
// designsLibrary_ flag, settled before Run, decides about the path line, the lock on content
// containers and the description.
constexpr int kCategoryDropHeight = 200;

// Item i belongs to keywordBoxes[i], so this order is the order in which keywords are shown and
// stored.
const std::uint32_t kKeywordItems[4] = {res::IDC_TAGS_KEYWORD1, res::IDC_TAGS_KEYWORD2,
                                        res::IDC_TAGS_KEYWORD3, res::IDC_TAGS_KEYWORD4};

// Both ends count as inside: least 0 lets an empty text pass, least 1 refuses it.
bool LengthWithin(const CQZ_String& text, std::uint32_t least, std::uint32_t most) {
    const std::uint32_t length = text.Length();
    return length >= least && length <= most;
}

}  // namespace

CQZ_MivoMyLibraryTagsDialog::CQZ_MivoMyLibraryTagsDialog(CQZ_MivoFileEntry* tagged,
                                                         LIBRARY_FILE_INDEX* libraryIndex)
    : entry(tagged), index(libraryIndex) {}

CQZ_MivoMyLibraryTagsDialog::~CQZ_MivoMyLibraryTagsDialog() { FreeStringList(categories); }

CQZ_MivoMyCanvasTagsDialog::CQZ_MivoMyCanvasTagsDialog(CQZ_MivoFileEntry* tagged,
                                                       LIBRARY_FILE_INDEX* libraryIndex)
    : CQZ_MivoMyLibraryTagsDialog(tagged, libraryIndex) {
    // Runs after the base constructor has set the flag to true and before Run, so OnInitDialog
    // already sees the final value.
    designsLibrary_ = false;
}

INT_PTR CQZ_MivoMyLibraryTagsDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_LIBRARY_TAGS), owner, kTagsDialogNumber, nullptr);
}

bool CQZ_MivoMyLibraryTagsDialog::OnInitDialog() {
    FillShapeCategories(categories);
    sourceText.AttachToDlgItem(res::IDC_TAGS_SOURCE, window, dialogNumber);
    SetWindowTextW(sourceText.window, u"");
    categoryList.AttachToDlgItem(res::IDC_TAGS_CATEGORY, window, dialogNumber);
    categoryList.ResetContent();
    for (const std::u16string& category : categories) categoryList.AddString(category.c_str());
    categoryList.SetDropHeight(kCategoryDropHeight);
    // Row 0 stands for no choice: ApplyControls refuses position 0, so a category must be picked
    // unless UpdateControls selects the entry's own.
    categoryList.SetCurSel(0);
    artistBox.AttachToDlgItem(res::IDC_TAGS_ARTIST, window, dialogNumber);
    titleBox.AttachToDlgItem(res::IDC_TAGS_TITLE, window, dialogNumber);
    for (int i = 0; i < 4; ++i)
        keywordBoxes[i].AttachToDlgItem(kKeywordItems[i], window, dialogNumber);
    descriptionBox.AttachToDlgItem(res::IDC_TAGS_DESCRIPTION, window, dialogNumber);
    for (CQZ_ControlEditBox* box : {&artistBox, &titleBox, &keywordBoxes[0], &keywordBoxes[1],
                                    &keywordBoxes[2], &keywordBoxes[3], &descriptionBox})
        box->SetText(u"", false);
    // Needed just for the lock in UpdateControls, which tests the same flag before touching
    // okButton.
    if (designsLibrary_) okButton.AttachToDlgItem(IDOK, window, dialogNumber);
    UpdateControls();
    return true;
}

void CQZ_MivoMyLibraryTagsDialog::UpdateControls() {
    if (entry == nullptr) return;
    const std::u16string source =
        designsLibrary_ ? entry->path.GetPath() : std::u16string(entry->name.view());
    SetWindowTextW(sourceText.window, source.c_str());
    titleBox.SetText(entry->title.c_str(), false);
    artistBox.SetText(entry->artist.c_str(), false);
    categoryList.SetCurSel(FindCategoryIndex(categories, std::u16string(entry->category.view())));
    const auto& keywords = entry->Keywords();
    // An entry with two keywords fills boxes 0 and 1; the others keep the empty text from
    // OnInitDialog. Keywords past the fourth are not shown.
    for (std::size_t i = 0; i < 4 && i < keywords.size(); ++i)
        keywordBoxes[i].SetText(keywords[i]->c_str(), false);
    descriptionBox.SetText(entry->description.c_str(), false);
    if (designsLibrary_ && entry->kind == MIVO_ENTRY_DESIGN) {
        // A content container's tags belong to its maker.
        for (CQZ_ControlEditBox* box : {&titleBox, &artistBox, &keywordBoxes[0], &keywordBoxes[1],
                                        &keywordBoxes[2], &keywordBoxes[3], &descriptionBox})
            box->Enable(false);
        categoryList.Enable(false);
        okButton.Enable(false);
    }
}

bool CQZ_MivoMyLibraryTagsDialog::ApplyControls() {
    const auto refuse = [this](std::uint32_t textId) {
        ShowErrorBoxById(window, res::IDS_INVALID_INPUT, textId);
        return false;
    };
    if (entry == nullptr) return refuse(res::IDS_TAGS_INVALID_ENTRY);
    CQZ_String category;
    const int position = categoryList.GetCurSel(&category);
    if (position <= 0) return refuse(res::IDS_TAGS_SELECT_CATEGORY);
    CQZ_String artist, title, keywords[4], description;
    artistBox.GetTextFull(artist);
    titleBox.GetTextFull(title);
    for (int i = 0; i < 4; ++i) keywordBoxes[i].GetTextFull(keywords[i]);
    if (designsLibrary_) descriptionBox.GetTextFull(description);

    // Each field is kept as soon as it passes.
    if (!LengthWithin(title, 1, kMaxTagLength)) return refuse(res::IDS_TAGS_INVALID_TITLE);
    entry->title = title;
    if (!LengthWithin(category, 1, kMaxTagLength)) return refuse(res::IDS_TAGS_SELECT_CATEGORY);
    entry->category = category;
    // When the artist is refused, the new title and category are already in the entry, while
    // artist, description and keywords still hold their old values.
    if (!LengthWithin(artist, 1, kMaxTagLength)) return refuse(res::IDS_TAGS_INVALID_ARTIST);
    entry->artist = artist;
    if (designsLibrary_) {
        if (!LengthWithin(description, 0, kMaxTagDescriptionLength))
            return refuse(res::IDS_TAGS_DESCRIPTION_TOO_LONG);
        entry->description = description;
    }
    // Reached after the last check, so a refusal leaves the old keywords in place. Four are added,
    // blank boxes included.
    entry->ClearKeywords();
    for (const CQZ_String& keyword : keywords) entry->AddKeyword(new CQZ_String(keyword));
    return true;
}

bool CQZ_MivoMyLibraryTagsDialog::SaveTags() {
    // Other kinds count as saved: their tags change in memory and OK can close the dialog.
    if (entry == nullptr || entry->kind != MIVO_ENTRY_SVG) return true;
    // The new file is made beside the program's other temporary files first,
    // so a failed write leaves the user's file as it was.
    CQZ_FilePath folder, rewritten;
    MakeTempFilePath(folder, u"_meta", true);
    const std::u16string fileName = entry->path.GetFileName();
    // The chain stops at the first failing step, so the move onto the user's file is tried last,
    // after the metadata was written.
    const bool saved = !folder.IsEmpty() && folder.CreateFolder() &&
                       BuildFilePathInFolder(rewritten, fileName.c_str(), folder) &&
                       entry->SaveMetadata(rewritten) && rewritten.MoveTo(entry->path, true);
    if (!saved) {
        // Still empty when the failure came before a path was built; otherwise a partly written
        // file may remain.
        if (!rewritten.IsEmpty()) rewritten.DeleteFile();
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_TAGS_SAVE_FAILED);
        return false;
    }
    if (index != nullptr) index->UpdateTags(entry);
    return true;
}

bool CQZ_MivoMyLibraryTagsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& /*message*/) {
    switch (commandId) {
    case IDOK:
        // A failure in either step has already shown its box; the dialog stays open for another
        // try, and the command still counts as handled.
        if (ApplyControls() && SaveTags()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoMyLibraryTagsDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
