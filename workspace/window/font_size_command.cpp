// Text > Size: the sizes 1 to 10 and "Other...". The size becomes the size
// of new text and of the selected texts, as one undo step when any text
// changed.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/text/glyph_attributes.h"
#include "resources/resource_ids.h"
#include "tools/options/footer.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_dialogs.h"

using namespace platform;

namespace {

constexpr std::uint32_t kSizeOther = 33019;
constexpr std::uint32_t kSizeOne = 33030;
constexpr std::uint32_t kSizeTen = 33039;

}  // namespace

// Sets the default size first and then the selected texts, so the choice holds for new text even
// when nothing is selected. A size of 0 marks a cancelled or unknown choice; an unknown command id
// therefore only refreshes the display.
void CQZ_MivoWorkspaceDialog::SetFontSizeCommand(std::uint32_t commandId) {
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    double size = 0.0;
    if (commandId == kSizeOther) {
        // The dialog comes with the dialogs library; without it there is none.
        std::unique_ptr<CQZ_Dialog> dialog =
            CreateWorkspaceDialog(WORKSPACE_DIALOG_FONT_SIZE, *this, CurrentEditPage());
        const WORKSPACE_DIALOG_SHOW* show = FindWorkspaceDialogShow(WORKSPACE_DIALOG_FONT_SIZE);
        if (dialog == nullptr || show == nullptr ||
            dialog->DoModal(MAKEINTRESOURCEW(show->templateId), window, show->logNumber,
                            nullptr) != IDOK)
            return;
        // The dialog stores the accepted size in the default attributes before it ends with IDOK;
        // current refers to those same attributes, so the typed value is read from here.
        size = current.fontSize;
    } else if (commandId >= kSizeOne && commandId <= kSizeTen) {
        // Command 33034, for example, gives 33034 - 33030 + 1 = 5.
        size = static_cast<double>(commandId - kSizeOne + 1);
    }
    if (size > 0.0) {
        current.fontSize = size;
        current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
        PROJECT_DOCUMENT* document = GetCurrentDocument();
        PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
        auto* selection =
            page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
        if (selection != nullptr && !selection->GetObjects().empty()) {
            CQZ_String name;
            name.LoadResource(res::IDS_UNDO_FONT_SIZE);
            // The counter has to be zeroed before SetGlyphSize, since its value afterwards tells
            // whether any text really changed.
            SetChangeCounter(0);
            // The action may be null; the size is then still applied, just without an undo step.
            std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(name, 0);
            if (action != nullptr) action->BeginEdit(0);
            // With the first two tools the whole text takes the size.
            const std::int32_t tool = document->toolData.toolType;
            selection->SetGlyphSize(size, tool == 0 || tool == 1, action.get());
            if (action != nullptr) {
                // With no change counted, the action is never handed to the undo list and is
                // destroyed at the end of this block.
                if (GetChangeCounter() != 0) {
                    action->CommitItems();
                    action->EndEdit(0);
                    AddUndoAction(std::move(action));
                }
            }
            RedrawMat(MAT_REDRAW_NONE);
        }
    }
    RefreshFontSizeDisplay();
}

// Also runs when no size was applied, so the controls show the current state again. The footer is
// optional.
void CQZ_MivoWorkspaceDialog::RefreshFontSizeDisplay() {
    UpdatePropertySections();
    if (footer) footer->ShowSelection(GetPageSelection(CurrentEditPage()));
}
