// The current text attributes of the main window, those new text takes: the
// font and the size, set from the side bar, the type tools and font lists;
// and the error box the tools ask for.
#include "editing/selection/selection_set.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/text/glyph_attributes.h"
#include "tools/base/tool_workspace.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// ApplyTextFormat's flags that end the pinned format again at once: bit 0,
// or bit 4 without bit 1 or 2.
bool EndsPinnedFormat(std::uint32_t flags) {
    return (flags & 0x1) != 0 || ((flags & 0x10) != 0 && (flags & 0x6) == 0);
}

}  // namespace

void CQZ_MivoWorkspaceDialog::SetGlyphFont(const FONT_INFO* font) {
    if (font == nullptr) return;
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    if (font != &current.font) current.font.CopyFrom(*font);
    current.mixed[GLYPH_ATTRIBUTE_FONT] = 0;
    UpdatePropertySections();
}

void CQZ_MivoWorkspaceDialog::SetGlyphSize(double size) {
    if (size > 0.0) {
        GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
        current.fontSize = size;
        current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;
    }
    UpdatePropertySections();
}

void CQZ_MivoWorkspaceDialog::ApplyTextFormat(const GLYPH_ATTRIBUTES& format, std::int32_t index,
                                              std::uint32_t flags) {
    SelectFont(&format.font, index, flags);
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    textFormatPinned = document != nullptr && selection != nullptr &&
                       !selection->GetObjects().empty() && selection->AreAllTexts() &&
                       document->toolData.toolType == TOOL_TYPE_TEXT;
    if (EndsPinnedFormat(flags)) textFormatPinned = false;
}

void CQZ_MivoWorkspaceDialog::ShowErrorBox(const char16_t* caption, const char16_t* text) {
    // The texts are shown as they are, never read as a format.
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, window,
                                   platform::MB_OK | platform::MB_ICONERROR, nullptr, nullptr),
                    caption, text);
}
