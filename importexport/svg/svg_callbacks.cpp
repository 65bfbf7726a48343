/*
 * Builds a callback table in which every slot holds a function that does nothing and returns 0, so
 * the SVG reader can call any slot without testing it for null. A template derives the matching
 * empty function from each slot's own type, and a client then overwrites the slots it cares about.
 */
#include "importexport/svg/svg_callbacks.h"

namespace {

// Left undefined on purpose: a slot that is not a pointer to a function returning int matches no
// specialization and fails to compile.
template <typename Slot>
struct IgnoredSvgCallback;

template <typename... Arguments>
struct IgnoredSvgCallback<int (*)(Arguments...)> {
    // Slots with the same signature share one function, so its address does not tell which slot it
    // came from.
    static int Call(Arguments...) { return 0; }
};

template <typename Slot>
void IgnoreSvgCallback(Slot& slot) {
    slot = &IgnoredSvgCallback<Slot>::Call;
}

}  // namespace

SVG_RENDER_CALLBACKS EmptySvgRenderCallbacks() {
    // All slots start null. One added to the struct needs its own line below, or it stays null
    // without any compile error.
    SVG_RENDER_CALLBACKS t{};
    IgnoreSvgCallback(t.BeginGroup);
    IgnoreSvgCallback(t.EndGroup);
    IgnoreSvgCallback(t.BeginElement);
    IgnoreSvgCallback(t.EndElement);
    IgnoreSvgCallback(t.MoveTo);
    IgnoreSvgCallback(t.LineTo);
    IgnoreSvgCallback(t.CurveTo);
    IgnoreSvgCallback(t.QuadraticCurveTo);
    IgnoreSvgCallback(t.ArcTo);
    IgnoreSvgCallback(t.ClosePath);
    IgnoreSvgCallback(t.SetColor);
    IgnoreSvgCallback(t.SetFillOpacity);
    IgnoreSvgCallback(t.SetFillPaint);
    IgnoreSvgCallback(t.SetFillRule);
    IgnoreSvgCallback(t.SetFontFamily);
    IgnoreSvgCallback(t.SetFontSize);
    IgnoreSvgCallback(t.SetFontStyle);
    IgnoreSvgCallback(t.SetFontWeight);
    IgnoreSvgCallback(t.SetOpacity);
    IgnoreSvgCallback(t.SetStrokeDashArray);
    IgnoreSvgCallback(t.SetStrokeDashOffset);
    IgnoreSvgCallback(t.SetStrokeLineCap);
    IgnoreSvgCallback(t.SetStrokeLineJoin);
    IgnoreSvgCallback(t.SetStrokeMiterLimit);
    IgnoreSvgCallback(t.SetStrokeOpacity);
    IgnoreSvgCallback(t.SetStrokePaint);
    IgnoreSvgCallback(t.SetStrokeWidth);
    IgnoreSvgCallback(t.SetVisibility);
    IgnoreSvgCallback(t.SetTextAnchor);
    IgnoreSvgCallback(t.SetBaselineShift);
    IgnoreSvgCallback(t.Transform);
    IgnoreSvgCallback(t.ApplyViewBox);
    IgnoreSvgCallback(t.SetViewportDimension);
    IgnoreSvgCallback(t.RenderLine);
    IgnoreSvgCallback(t.RenderPath);
    IgnoreSvgCallback(t.RenderEllipse);
    IgnoreSvgCallback(t.RenderRect);
    IgnoreSvgCallback(t.RenderText);
    // Filled although nothing calls it, to keep the rule that no slot is null.
    IgnoreSvgCallback(t.RenderReserved);
    IgnoreSvgCallback(t.RenderImage);
    IgnoreSvgCallback(t.BeginClippedGroup);
    IgnoreSvgCallback(t.EndClippedGroup);
    IgnoreSvgCallback(t.BeginClipPath);
    IgnoreSvgCallback(t.EndClipPath);
    IgnoreSvgCallback(t.BeginMaskedGroup);
    IgnoreSvgCallback(t.EndMaskedGroup);
    IgnoreSvgCallback(t.BeginMask);
    IgnoreSvgCallback(t.EndMask);
    IgnoreSvgCallback(t.ShiftText);
    return t;
}
