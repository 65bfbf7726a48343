// The text's own appearance and cut settings: kept on the text, so a text
// that loses its glyphs still knows them, and passed to every glyph.
#include "foundation/prefs/rhinestone_settings.h"
#include "model/object/appearance_types.h"
#include "model/object/lattice_settings.h"
#include "model/text/group_text.h"

void CQZ_MivoObjectGroupText::SetFillColor(const CQZ_Color& colour) {
    CQZ_MivoObject::SetFillColor(colour);
    CQZ_MivoObjectGroup::SetFillColor(colour);
}

void CQZ_MivoObjectGroupText::SetStrokeColor(const CQZ_Color& colour) {
    CQZ_MivoObject::SetStrokeColor(colour);
    CQZ_MivoObjectGroup::SetStrokeColor(colour);
}

void CQZ_MivoObjectGroupText::SetCutDrawType(int newType) {
    CQZ_MivoObject::SetCutDrawType(newType);
    CQZ_MivoObjectGroup::SetCutDrawType(newType);
}

bool CQZ_MivoObjectGroupText::SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings,
                                                    bool build) {
    CQZ_MivoObject::SetRhinestoneSettings(settings, build);
    return CQZ_MivoObjectGroup::SetRhinestoneSettings(settings, build);
}

bool CQZ_MivoObjectGroupText::SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build) {
    CQZ_MivoObject::SetLatticeSettings(settings, build);
    return CQZ_MivoObjectGroup::SetLatticeSettings(settings, build);
}

// The style and shadow type of a text are those of its first glyph.
int CQZ_MivoObjectGroupText::GetStyle(int& result) {
    if (GlyphCount() == 0) return QUERY_EMPTY;
    return GlyphAt(0)->GetStyle(result);
}

int CQZ_MivoObjectGroupText::GetShadowType(int& result) {
    if (GlyphCount() == 0) return QUERY_EMPTY;
    return GlyphAt(0)->GetShadowType(result);
}
