// What a glyph draws and builds beyond its outline: the selection highlight
// of its cell and the rhinestones that stand in for it.
#include "model/kinds/rhinestone.h"
#include "model/object/color_values.h"
#include "model/render/render_flags.h"
#include "model/text/glyph.h"

namespace {

constexpr uint32_t kLightBlue = 0xFFD5B5;  // RGB (181, 213, 255)
constexpr uint32_t kBlue = 0xFF8932;       // RGB (50, 137, 255)
// A fill byte above this everywhere is a light glyph, which light blue would hide.
constexpr uint32_t kLightByte = 170;

}  // namespace

uint32_t HighlightColorFor(CQZ_Color fill) {
    const uint32_t rgb = fill.ToColorRef();
    const bool light = (rgb & 0xFF) > kLightByte && ((rgb >> 8) & 0xFF) > kLightByte &&
                       ((rgb >> 16) & 0xFF) > kLightByte;
    return light ? kBlue : kLightBlue;
}

void CQZ_MivoObjectGlyph::RenderHighlight(DRAW_SURFACE* surface) {
    const CQZ_Color colour = ColorFromColorRef(HighlightColorFor(FillColor()));
    highlightBox->Render(surface, RENDER_FILL | RENDER_FILL_COLOR_ARG | RENDER_DISPLAY_OPACITY,
                         &colour, nullptr);
}

void CQZ_MivoObjectGlyph::RebuildRhinestones(REBUILD_FLAGS flags) {
    if (!Rare().rhinestoneSettings) {
        // A glyph takes its text's stones.
        if (!parent || !parent->Rare().rhinestoneSettings) return;
        EditRare().rhinestoneSettings =
            std::make_unique<RHINESTONE_SETTINGS>(*parent->Rare().rhinestoneSettings);
        auto stones = std::make_unique<CQZ_MivoObjectRhinestone>();
        stones->Build(this, Rare().rhinestoneSettings.get());
        EditRare().rhinestoneObject = std::move(stones);
        return;
    }
    if (!Rare().rhinestoneObject)
        EditRare().rhinestoneObject = std::make_unique<CQZ_MivoObjectRhinestone>();
    if ((flags & REBUILD_STONES_MOVE_ONLY) != 0) {
        Rare().rhinestoneObject->SetPosition(GetLeft(), GetTop());
    } else if (auto* stones =
                   dynamic_cast<CQZ_MivoObjectRhinestone*>(Rare().rhinestoneObject.get())) {
        stones->Build(this, Rare().rhinestoneSettings.get());
    }
}
