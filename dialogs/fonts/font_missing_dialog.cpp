// The Missing Font dialog.
#include "dialogs/fonts/font_missing_dialog.h"

#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"
#include "ui/controls/drop_list_fit.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The side bar's font list, whose rows the dialog draws with samples.
constexpr std::uint32_t kSideBarFontList = 1086;
// Pixels, used for the dropped part of the list only; the closed control keeps its width.
constexpr int kDroppedWidth = 300;

// Gives a borrowed pointer into the font cache, or null without a workspace or its documents.
// Callers test for null and then work with no fonts.
const FONT_LIST* AllFonts(CQZ_MivoWorkspaceUI* workspace) {
    if (workspace == nullptr || workspace->documents == nullptr) return nullptr;
    return &workspace->FontCache().allFonts;
}

bool OfKind(const FONT_INFO& font, std::int32_t kind) {
    switch (kind) {
    case MISSING_FONT_LIST_SYSTEM: return font.kind == FONT_KIND_SYSTEM;
    case MISSING_FONT_LIST_FILES: return font.kind == FONT_KIND_FILE;
    case MISSING_FONT_LIST_CONTENT: return font.kind == FONT_KIND_CONTENT;
    // Covers MISSING_FONT_LIST_ALL and also unknown kinds, so an unexpected value lists too much
    // and not nothing.
    default: return true;
    }
}

}  // namespace

CQZ_MivoFontMissingDialog::CQZ_MivoFontMissingDialog(CQZ_MivoWorkspaceUI* owner,
                                                     const CQZ_String& missing)
    : workspace(owner), missingName(missing) {}

CQZ_MivoFontMissingDialog::~CQZ_MivoFontMissingDialog() = default;

int CQZ_MivoFontMissingDialog::FirstRowAfter(const FONT_LIST& fonts, const CQZ_String& missing) {
    // With Arial, Cambria and Verdana listed, a missing Calibri gives row 1, because Cambria is
    // the first name greater than it. The result is a close neighbour only if the fonts are sorted
    // the same way, and capitals come before small letters. Row 0 can mean either a match there or
    // no match.
    const std::u16string_view name = missing.view();
    for (std::size_t row = 0; row < fonts.size(); ++row) {
        if (fonts[row] == nullptr) continue;
        // By code unit, as wide characters compare.
        if (fonts[row]->name.view() > name) return static_cast<int>(row);
    }
    return 0;
}

void CQZ_MivoFontMissingDialog::FillFontList(std::int32_t kind) {
    fontList.ResetContent();
    std::vector<const FONT_INFO*> listed;
    if (const FONT_LIST* fonts = AllFonts(workspace)) {
        for (const auto& font : *fonts) {
            if (font == nullptr || !OfKind(*font, kind)) continue;
            fontList.AddString(font->name.c_str());
            listed.push_back(font.get());
        }
    }
    // Built from the same fonts in the same order as the rows added above. Replace and OnDrawItem
    // look up samples by row number, so the two lists must stay in step.
    samples.Build(listed, window);
}

void CQZ_MivoFontMissingDialog::MeasureRow(MEASUREITEMSTRUCT& measure) {
    measure.itemWidth = kFontSampleRowWidth;
    measure.itemHeight = kFontSampleRowHeight;
}

bool CQZ_MivoFontMissingDialog::OnInitDialog() {
    fontList.AttachToDlgItem(res::IDC_FONT_MISSING_LIST, window, dialogNumber);
    KeepDropListOnMonitor(fontList.window);
    // FirstRowAfter counts rows of the whole font list, so the start row fits only when all kinds
    // are listed.
    FillFontList(MISSING_FONT_LIST_ALL);
    SendMessageW(fontList.window, CB_SETDROPPEDWIDTH, kDroppedWidth, 0);
    fontList.SetCurSel(0);
    UpdateControls();
    return true;
}

void CQZ_MivoFontMissingDialog::UpdateControls() {
    SetDlgItemTextW(window, res::IDC_FONT_MISSING_NAME, missingName.c_str());
    if (const FONT_LIST* fonts = AllFonts(workspace))
        fontList.SetCurSel(FirstRowAfter(*fonts, missingName));
}

bool CQZ_MivoFontMissingDialog::Replace() {
    const FONT_SAMPLE_ITEM* item = samples.ItemAt(fontList.GetCurSel());
    // Without a usable row the dialog stays open and replacementName stays empty.
    if (item == nullptr || item->font == nullptr) return false;
    // Stored before EndModal, so the name is in place when the modal loop ends with OK.
    replacementName = item->font->name;
    EndModal(IDOK);
    return true;
}

bool CQZ_MivoFontMissingDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId & 0xFFFF) {
    case res::IDC_FONT_MISSING_REPLACE:
    // Enter acts like the button. The command counts as handled even when Replace finds no font.
    case IDOK: Replace(); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoFontMissingDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}

bool CQZ_MivoFontMissingDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // For this message wParam holds the control's id and lParam the address of the structure to
    // fill, hence the test before it is dereferenced.
    if (message.message == WM_MEASUREITEM && message.wParam == kSideBarFontList &&
        message.lParam != 0) {
        MeasureRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam));
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoFontMissingDialog::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != kSideBarFontList || item == nullptr)
        return CQZ_Dialog::OnDrawItem(controlId, item);
    // The row number can be -1 when an empty list is drawn, so the item is tested before use. The
    // message is reported as handled even if nothing was drawn.
    if (FONT_SAMPLE_ITEM* row = samples.ItemAt(static_cast<std::int32_t>(item->itemID)))
        row->Draw(*item, 0);
    return true;
}
