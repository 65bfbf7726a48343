#pragma once
// RENDER_FLAGS: the flag word of CQZ_MivoObject::Render and of every override,
// saying what to draw and how. Bits 8 and 11 belong to the text groups and the
// rhinestone object; bits 15 and 23 are unused.
#include <cstdint>

#include "platform/core/flag_enum.h"

enum RENDER_FLAGS : uint32_t {
    RENDER_NONE = 0,
    RENDER_STROKE = 1u << 0,
    RENDER_FILL = 1u << 1,
    RENDER_CHILDREN = 1u << 2,          // groups draw their children
    RENDER_FILL_COLOR_ARG = 1u << 3,    // fill with the caller's colour (black for none)
    RENDER_STROKE_COLOR_ARG = 1u << 4,  // stroke with the caller's colour
    RENDER_DISPLAY_OPACITY = 1u << 5,   // fill opacity times the display opacity
    RENDER_NODES = 1u << 6,             // node markers and handles
    RENDER_SMALL_NODES = 1u << 7,       // markers 4 pixels wide instead of 6
    RENDER_GLYPH_NODES = 1u << 8,       // text groups: their glyphs' node markers
    RENDER_LAYER_COLOR = 1u << 9,       // a 1-pixel outline in the layer colour
    RENDER_OWN_OUTLINE = 1u << 10,      // the object itself despite its rhinestones
    RENDER_RHINESTONE_MODE = 1u << 11,  // read by the rhinestone object
    RENDER_HAIRLINE = 1u << 12,         // stroke 1 pixel wide
    RENDER_CUT_VIEW = 1u << 13,         // colour by cut/draw type
    RENDER_GREY_STROKE = 1u << 14,      // stroke in grey even without a stroke
    RENDER_HIDDEN = 1u << 16,           // hidden objects too
    RENDER_NO_ATTACHMENTS = 1u << 17,   // never draw an attached object instead
    RENDER_NO_PEN_HALO = 1u << 18,      // cut view: no halo under draw-type lines
    RENDER_FOR_OUTPUT = 1u << 19,       // print or raster output
    RENDER_PATH_ONLY = 1u << 20,        // leave the outline as the current path
    RENDER_SELECTED_ONLY = 1u << 21,
    RENDER_UNSELECTED_ONLY = 1u << 22,
    RENDER_GREYSCALE = 1u << 24,  // colours become black, their luminance scaling the opacity
};
template <>
inline constexpr bool kIsFlagEnum<RENDER_FLAGS> = true;

// The opacity of filled objects on the mat (0..1, 0.8 at start), applied with
// RENDER_DISPLAY_OPACITY and to gradient fills. Values outside 0..1 are
// clamped; a value that is not a number is ignored.
double GetDisplayOpacity();
void SetDisplayOpacity(double opacity);

// The values an output rendering (print, raster export, a rendered PDF page)
// draws with in place of the mat view's: while one of these lives, the
// display opacity and the pattern raster resolution answer its values on the
// thread that made it, and only there. The process-wide values never change,
// so the mat view and renderings on other threads keep their own. Scopes nest;
// values that are not numbers (or resolutions that are not positive) fall back
// to the enclosing ones.
class CQZ_ScopedOutputValues {
public:
    CQZ_ScopedOutputValues(double opacity, double resolutionX, double resolutionY);
    ~CQZ_ScopedOutputValues();
    CQZ_ScopedOutputValues(const CQZ_ScopedOutputValues&) = delete;
    CQZ_ScopedOutputValues& operator=(const CQZ_ScopedOutputValues&) = delete;

    // The innermost scope of the calling thread, or null.
    static const CQZ_ScopedOutputValues* Current();

    double opacity;
    double resolutionX;
    double resolutionY;

private:
    const CQZ_ScopedOutputValues* outer_;
};

// Device pixels per internal unit by which stones and pierce points turn
// their line widths in pixels into units (1.0 at start; the writers of
// project previews set it while they draw). Values that are not positive
// finite numbers are ignored.
double GetViewZoom();
void SetViewZoom(double zoom);
