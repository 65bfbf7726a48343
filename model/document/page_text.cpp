// Typing a glyph into a page.
#include "model/document/page_data.h"

bool PAGE_DATA::AddTypedGlyph(CQZ_MivoObject* /*glyph*/, int /*flags*/,
                              CQZ_UndoAction* /*action*/) {
    // A typed glyph joins the text chosen in the selection, or a new text of
    // its kind placed at the document's text insertion point, through the
    // text's cursor and layout. Until the text groups can take typed glyphs
    // a glyph is refused and stays with the caller.
    return false;
}
