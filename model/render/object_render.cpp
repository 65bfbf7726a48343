// CQZ_MivoObject::Render: fill, stroke, cut-view colouring, layer-colour
// outlines, greyscale output and node markers of one object, and the
// attached objects that draw in its place.
#include <cmath>

#include "foundation/prefs/preferences.h"
#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/dash_object.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/render/cairo_outline.h"
#include "model/render/gradient.h"
#include "model/render/node_markers.h"
#include "model/render/render_flags.h"
#include "model/render/stroke_pixel_snap.h"
#include "model/object/dash_pattern.h"
#include "model/object/pen_record.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr int kBlendMultiply = 1;

// Objects of these styles leave their holes out of the outline, so a fill covers them.
// DrawOutlineNodeMarkers makes the same test by itself; change both together, or markers and
// outline will disagree.
bool IsBlackoutStyle(int style) {
    return style == 2 || style == 3;
}

CQZ_Color BlackColour() {
    return MakeRgbColor(0.0, 0.0, 0.0);
}

CQZ_Color GreyStrokeColour() {
    return ColorFromColorRef(0x888888);
}

// cairo refuses a dash with a negative, non-finite or all-zero pattern and
// then stops drawing on the whole context, so such a pattern is not applied.
int UsableDashCount(const DASH_PATTERN& pattern) {
    // A count above the limit gives no dashes at all instead of being cut down, and the loop below
    // cannot read past the array.
    if (pattern.count <= 0 || pattern.count > kDashPatternMaxLengths) {
        return 0;
    }
    double total = 0.0;
    for (int i = 0; i < pattern.count; ++i) {
        const double length = pattern.lengths[i];
        // Negating the comparison also catches NaN, for which length >= 0.0 is false.
        if (!(length >= 0.0) || !std::isfinite(length)) {
            return 0;
        }
        total += length;
    }
    // Zeros are fine beside a positive length: 0 and 3 total 3 and both are used, while 0 and 0
    // total 0 and leave the line solid.
    return total > 0.0 ? pattern.count : 0;
}

// The cut-view line of each cut/draw type: width in pixels (0 keeps the
// context's width) and colour as 0x00BBGGRR.
struct CutViewLine {
    double widthPixels;
    uint32_t colorref;
};

CutViewLine CutViewLineOf(int cutDrawType) {
    switch (cutDrawType) {
    case CUT_DRAW_TYPE_CUT: return {1.0, 0x0000FF};   // red
    case CUT_DRAW_TYPE_DRAW: return {1.0, 0xFF0000};  // blue
    case CUT_DRAW_TYPE_SCORE:
    case CUT_DRAW_TYPE_CREASING: return {1.0, 0x00FF00};           // green
    case CUT_DRAW_TYPE_PRINTCUT_CUT: return {1.0, 0x0000FF};       // red, dashed
    case CUT_DRAW_TYPE_PRINTCUT_PRINT: return {1.0, 0x000000};     // black
    case CUT_DRAW_TYPE_COLORLAYERKEY_CUT: return {0.0, 0xD20063};  // violet
    case CUT_DRAW_TYPE_FLEXCUT:
    case CUT_DRAW_TYPE_FLEXCUTPEXA: return {1.0, 0x0000A0};  // dark red
    default: return {0.0, 0x00FF00};
    }
}

// The drawing of the object's own outline (everything after the attached
// objects had their say), with the values the steps share.
class OutlinePainter {
public:
    OutlinePainter(CQZ_MivoObject& object, DRAW_SURFACE* surface, RENDER_FLAGS flags,
                   const CQZ_Color* fillArg, const CQZ_Color* strokeArg)
        : object_(object),
          surface_(surface),
          cr_(surface->context),
          flags_(flags),
          fillArg_(fillArg),
          strokeArg_(strokeArg),
          cutView_((flags & RENDER_CUT_VIEW) != 0),
          layerColour_((flags & RENDER_LAYER_COLOR) != 0),
          pathOnly_((flags & RENDER_PATH_ONLY) != 0 && !layerColour_),
          greyscale_((flags & RENDER_GREYSCALE) != 0 && !layerColour_),
          fillOpacity_(object.fillAlpha),
          strokeOpacity_(object.strokeAlpha) {}

    // The order matters, because the steps pass values on through members: the flags must be
    // settled before fill and strokeWanted_ are worked out, and strokeWanted_ before Fill, which
    // keeps the outline only when a stroke follows.
    void Run() {
        cairo_save(cr_);
        // saveDepth counts the context's open saves, so it moves together with cairo_save and
        // cairo_restore.
        ++surface_->saveDepth;
        // A multiply object keeps the operator that is already set in the context.
        if (object_.Rare().blendMode != kBlendMultiply) {
            cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        }
        if (object_.fillType == FILL_TYPE_NONE) {
            flags_ = WithoutFlags(flags_, RENDER_FILL);
        }
        width_ = object_.strokeWidth;
        // The object's own transparency does not thin a cut-view fill, though the display opacity
        // may still scale it.
        if (cutView_) {
            fillOpacity_ = strokeOpacity_ = width_ = 1.0;
        }
        ChooseStrokeColour();
        // Such an object is drawn as a line whatever its fill type, so this has to come before the
        // fill flag is read.
        if (object_.Rare().pathObject) {
            flags_ = WithoutFlags(flags_, RENDER_FILL) | RENDER_STROKE;
        }
        SetFillSource();
        const bool fill = (flags_ & RENDER_FILL) != 0;
        // An object without a stroke type ignores RENDER_STROKE, but grey stroke, layer colour or
        // cut view each still give it a line.
        strokeWanted_ = ((flags_ & RENDER_STROKE) != 0 && object_.strokeType != STROKE_TYPE_NONE) ||
                        (flags_ & (RENDER_GREY_STROKE | RENDER_LAYER_COLOR | RENDER_CUT_VIEW)) != 0;
        if (fill || strokeWanted_ || pathOnly_ || greyscale_) {
            BuildOutline();
            // cairo's current path is not part of the state that a restore brings back, so the
            // outline is still in the context for the caller. Nothing is painted and no markers
            // follow.
            if (pathOnly_) {
                Restore();
                return;
            }
            if (fill) {
                Fill();
            }
            if (strokeWanted_) {
                Stroke();
            }
            // An outline that neither a fill nor a stroke used must not be
            // filled with the next object's.
            cairo_new_path(cr_);
        }
        // Last, so that the markers lie over the fill and the stroke.
        if ((flags_ & RENDER_NODES) != 0 && object_.HasEditableNodes()) {
            DrawOutlineNodeMarkers(object_, surface_, flags_);
        }
        Restore();
    }

private:
    void Restore() {
        cairo_restore(cr_);
        --surface_->saveDepth;
    }

    // The layer colour wins over the object's own, and grey steps in just for an object with no
    // stroke outside cut view. A colour passed by the caller is applied later, when the line is
    // set up.
    void ChooseStrokeColour() {
        object_.GetStrokeColor(strokeColour_);
        if (layerColour_) {
            strokeColour_ = object_.LayerColor();
        } else if (object_.strokeType == STROKE_TYPE_NONE && !cutView_ &&
                   (flags_ & RENDER_GREY_STROKE) != 0) {
            strokeColour_ = GreyStrokeColour();
        }
    }

    // The fill source is set even when no fill follows.
    void SetFillSource() {
        const bool argColour = (flags_ & RENDER_FILL_COLOR_ARG) != 0;
        CQZ_Color colour = object_.FillColor();
        if (argColour) {
            // A caller that sets the flag but passes no colour gets black.
            colour = fillArg_ != nullptr ? *fillArg_ : BlackColour();
        }
        double opacity = fillOpacity_;
        if ((flags_ & RENDER_DISPLAY_OPACITY) != 0) {
            // In grey, as a mask, the colour's luminance scales its alpha.
            if (greyscale_ && !argColour) {
                // For example, a colour of luminance 0.25 at opacity 0.8 becomes black at 0.2,
                // before the display opacity is multiplied in.
                opacity *= ColourLuminance(colour);
                colour = BlackColour();
            }
            opacity *= GetDisplayOpacity();
        }
        SetSurfaceSourceRgba(surface_, colour.red, colour.green, colour.blue, opacity);
    }

    // The paths go into one cairo path, so that the fill rule sees outer outlines and holes
    // together.
    void BuildOutline() {
        CQZ_MivoPathList* outline = object_.GetPathList(PATH_LIST_STYLE);
        // cairo closes open subpaths when it fills. Where closed paths alone may be filled, open
        // ones are therefore set aside here and Stroke draws them afterwards.
        const bool deferOpen =
            (flags_ & RENDER_FILL) != 0 && CQZ_Preferences::Global().fill_closed_only;
        const bool skipHoles = IsBlackoutStyle(object_.style);
        for (BEZIER_PATH* path : outline->paths) {
            if (skipHoles && path->role == PATH_ROLE_HOLE) {
                continue;
            }
            if (deferOpen && path->closed == 0) {
                deferredOpenPaths_.push_back(path);
                continue;
            }
            // Closing joins the last point to the first with a line join; otherwise the two ends
            // would each get a cap.
            if (AddDrawnNodesToCairo(cr_, *path) && path->closed != 0) {
                cairo_close_path(cr_);
            }
        }
    }

    // Fills the outline, keeping it when a stroke follows. A pattern fill
    // without its pattern object, or a gradient fill without its gradient,
    // falls back to the plain colour.
    void Fill() {
        // Two nested outlines running the same way show the difference: even-odd leaves the inner
        // one empty, winding fills both. Another value keeps the rule already in the context.
        if (object_.fillRule == 0) {
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        } else if (object_.fillRule == 1) {
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        }
        if (object_.fillType == FILL_TYPE_PATTERN && object_.Rare().patternObject) {
            PaintPattern();
            return;
        }
        if (object_.fillType == FILL_TYPE_GRADIENT && object_.Rare().gradient) {
            // The display opacity applies to gradients whatever the flags.
            const uint32_t gradientFlags = (strokeWanted_ ? DRAW_GRADIENT_KEEP_PATH : 0u) |
                                           (greyscale_ ? DRAW_GRADIENT_LUMINANCE_ALPHA : 0u);
            DrawSurfaceGradientFill(surface_, object_.Rare().gradient.get(),
                                    GetDisplayOpacity() * fillOpacity_, gradientFlags);
            return;
        }
        // Paints with the source from SetFillSource, which is why that step does not depend on the
        // fill type.
        if (strokeWanted_) {
            cairo_fill_preserve(cr_);
        } else {
            cairo_fill(cr_);
        }
    }

    // The pattern's tiles, clipped to the outline, which stays for a stroke.
    void PaintPattern() {
        CQZ_MivoObjectPattern& pattern = *object_.Rare().patternObject;
        double left = 0.0, top = 0.0;
        // The pattern is moved to the object's position before its tiles are drawn, so they travel
        // with the object. Drawing thus changes the pattern object.
        object_.GetPosition(left, top);
        pattern.SetPosition(left, top);
        BeginDrawSurfaceClip(surface_, strokeWanted_);
        if ((flags_ & RENDER_FOR_OUTPUT) != 0) {
            pattern.DrawTilesFullResolution(cr_);
        } else {
            pattern.DrawTiles(cr_);
        }
        // Ends the clip before the stroke, which would otherwise lose the part of its width
        // outside the outline. Run's own save stays open until its end.
        Restore();
    }

    void Stroke() {
        // A limit of 1 turns mitred corners into bevels. It holds for layer-colour lines and most
        // cut-view ones; SetNormalLine and DrawPenHalo put in their own.
        cairo_set_miter_limit(cr_, 1.0);
        if (cutView_) {
            SetCutViewLine();
        } else if (layerColour_) {
            // With RENDER_HIDDEN the line keeps the width already set in the context.
            if ((flags_ & RENDER_HIDDEN) == 0) {
                cairo_set_line_width(cr_, PixelsToUnits(surface_, 1.0));
            }
            const bool useArg = (flags_ & RENDER_STROKE_COLOR_ARG) != 0 && strokeArg_ != nullptr;
            SetDrawSurfaceColorRecord(surface_, useArg ? *strokeArg_ : strokeColour_);
        } else {
            SetNormalLine();
            if (object_.StrokeOnPixels()) SnapRulesToPixels(cr_, width_);
        }
        // A dash object's pieces are the dashes already: dashed again, each
        // would show only as much of itself as the pattern's first dash.
        const bool pieces = dynamic_cast<const CQZ_MivoObjectDash*>(&object_) != nullptr;
        const int dashes = object_.HasCustomStroke() && !pieces
                               ? UsableDashCount(*object_.Rare().customStroke)
                               : 0;
        // This replaces a dash that SetCutViewLine may have set, since cairo holds one pattern at
        // a time.
        if (dashes > 0) {
            cairo_set_dash(cr_, object_.Rare().customStroke->lengths, dashes, 0.0);
        }
        // Comes after the three branches so that it overrides the width any of them chose.
        if ((flags_ & RENDER_HAIRLINE) != 0) {
            cairo_set_line_width(cr_, PixelsToUnits(surface_, 1.0));
        }
        cairo_stroke(cr_);
        if (dashes > 0) {
            // No deferred path misses this dash: Render drops the fill flag for an object with a
            // custom stroke, and without that flag BuildOutline defers nothing.
            cairo_set_dash(cr_, nullptr, 0, 0.0);
        }
        // cairo_stroke has emptied the current path, so each open path is stroked alone, with the
        // colour and width still in force.
        for (BEZIER_PATH* path : deferredOpenPaths_) {
            object_.StrokePath(surface_, path);
        }
    }

    void SetCutViewLine() {
        // A colour argument replaces the whole look of the cut type: no halo, no width and no
        // dash, just the colour.
        if ((flags_ & RENDER_STROKE_COLOR_ARG) != 0) {
            SetDrawSurfaceColorRecord(surface_,
                                      strokeArg_ != nullptr ? *strokeArg_ : strokeColour_);
            return;
        }
        const int type = object_.cutDrawType;
        if (type == CUT_DRAW_TYPE_DRAW && (flags_ & RENDER_NO_PEN_HALO) == 0) {
            DrawPenHalo();
        }
        const CutViewLine line = CutViewLineOf(type);
        // The draw type needs a width of its own here, because the halo has just set ten pixels.
        if (line.widthPixels > 0.0) {
            cairo_set_line_width(cr_, PixelsToUnits(surface_, line.widthPixels));
        }
        SetDrawSurfaceColor(surface_, line.colorref);
        if (type == CUT_DRAW_TYPE_PRINTCUT_CUT) {
            const double dashes[2] = {2.0, 2.0};
            cairo_set_dash(cr_, dashes, 2, 0.0);
        }
    }

    // A wide translucent line in the pen's colour under a draw-type line.
    void DrawPenHalo() {
        cairo_set_miter_limit(cr_, 5.0);
        cairo_set_line_width(cr_, PixelsToUnits(surface_, 10.0));
        const CQZ_Color pen = object_.Rare().pen ? object_.Rare().pen->GetColor() : strokeColour_;
        SetSurfaceSourceRgba(surface_, pen.red, pen.green, pen.blue, 0.6);
        // The outline must survive the halo, as the thin line is stroked along it next.
        cairo_stroke_preserve(cr_);
        // Ten is cairo's default limit, so the thin line over a halo keeps its mitres down to
        // corners of about 11 degrees.
        cairo_set_miter_limit(cr_, 10.0);
    }

    void SetNormalLine() {
        static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                                     CAIRO_LINE_CAP_SQUARE};
        static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                       CAIRO_LINE_JOIN_BEVEL};
        const int cap = object_.strokeCap;
        const int join = object_.strokeJoin;
        // The stored numbers index the tables, so one outside 0 to 2 falls back to a butt cap here
        // or a mitre join below.
        cairo_set_line_cap(cr_, cap >= 0 && cap <= 2 ? kCaps[cap] : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, join >= 0 && join <= 2 ? kJoins[join] : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr_, object_.strokeMiter);
        cairo_set_line_width(cr_, width_);
        CQZ_Color colour = strokeColour_;
        double opacity = strokeOpacity_;
        // With this flag the greyscale conversion is skipped, even when the argument is null and
        // the object's colour stays.
        if ((flags_ & RENDER_STROKE_COLOR_ARG) != 0) {
            if (strokeArg_ != nullptr) colour = *strokeArg_;
        } else if (greyscale_) {
            // The stroke becomes a black mask as well: luminance 1 keeps its full opacity and
            // luminance 0 makes it vanish.
            opacity *= ColourLuminance(colour);
            colour = BlackColour();
        }
        SetSurfaceSourceRgba(surface_, colour.red, colour.green, colour.blue, opacity);
    }

    CQZ_MivoObject& object_;
    DRAW_SURFACE* surface_;
    cairo_t* cr_;
    RENDER_FLAGS flags_;
    const CQZ_Color* fillArg_;
    const CQZ_Color* strokeArg_;
    const bool cutView_;
    // Must stay declared before pathOnly_ and greyscale_, whose initialisers read it: members are
    // initialised in declaration order, not in the order of the constructor's list.
    const bool layerColour_;
    const bool pathOnly_;
    const bool greyscale_;
    double fillOpacity_;
    double strokeOpacity_;
    double width_ = 1.0;
    CQZ_Color strokeColour_{};
    bool strokeWanted_ = false;
    // Borrowed from the object's path list, which must not change between BuildOutline and Stroke.
    std::vector<BEZIER_PATH*> deferredOpenPaths_;
};

}  // namespace

// Filters come first, then the attached objects, and the object's own outline is drawn when none
// of those took over. A skipped object returns true just as a drawn one does, so the result does
// not tell whether anything was painted.
bool CQZ_MivoObject::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                            const CQZ_Color* strokeArg) {
    if (surface == nullptr || surface->context == nullptr) {
        return true;
    }
    const bool isSelected = IsSelected();
    if (((flags & RENDER_SELECTED_ONLY) != 0 && !isSelected) ||
        ((flags & RENDER_UNSELECTED_ONLY) != 0 && isSelected) ||
        ((flags & RENDER_FOR_OUTPUT) != 0 && cutDrawType == CUT_DRAW_TYPE_SCORE)) {
        return true;
    }
    if (!IsVisible() && (flags & RENDER_HIDDEN) == 0) {
        return true;
    }
    if (HasCustomStroke()) {
        flags = WithoutFlags(flags, RENDER_FILL) | RENDER_STROKE;
    }
    if ((flags & RENDER_NO_ATTACHMENTS) == 0) {
        if (Rare().rhinestoneObject) {
            // When hidden objects are shown, the stones are not drawn and the object goes on as a
            // plain line.
            if ((flags & RENDER_HIDDEN) != 0) {
                flags = WithoutFlags(flags, RENDER_FILL) | RENDER_STROKE;
            } else if ((flags & RENDER_OWN_OUTLINE) == 0) {
                // The stones get the object's fill colour for both arguments, in place of the
                // caller's colours.
                return Rare().rhinestoneObject->Render(surface, flags, &FillColor(), &FillColor());
            }
        }
        if ((flags & RENDER_LAYER_COLOR) == 0) {
            const OBJECT_RARE_FIELDS& rare = Rare();
            // The first one present, in this order, draws instead of the object. Its return ends
            // the call, so the object's own outline and markers are not drawn.
            for (CQZ_MivoObject* stand :
                 {rare.latticeObject.get(), rare.lineFillObject.get(), rare.pierceObject.get()}) {
                if (stand != nullptr) {
                    return stand->Render(surface, flags, fillArg, strokeArg);
                }
            }
        }
    }
    OutlinePainter(*this, surface, flags, fillArg, strokeArg).Run();
    return true;
}

// Sets no colour, width or dash and saves nothing: the line takes the context's current settings.
// Call it with an empty current path, or whatever is there is stroked along with this one.
void CQZ_MivoObject::StrokePath(DRAW_SURFACE* surface, BEZIER_PATH* path) {
    if (surface == nullptr || surface->context == nullptr || path == nullptr) {
        return;
    }
    if (AddDrawnNodesToCairo(surface->context, *path)) {
        cairo_stroke(surface->context);
    }
}
