// The defaults of the tools' workspace interface.
#include "tools/base/tool_workspace.h"

#include "model/text/glyph_attributes.h"

const GLYPH_ATTRIBUTES& CQZ_ToolWorkspace::GetCurrentTextFormat() {
    return DefaultGlyphAttributes();
}
