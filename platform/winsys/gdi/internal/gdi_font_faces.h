#pragma once
// Internal to the drawing floor. Font faces for GDI fonts: the installed face
// that a log font selects, found by the shared font catalog (the same match the
// text model makes), loaded as a cairo FreeType face. A weight or slant that
// the family does not have is drawn emboldened or slanted, as GDI does. Its
// metrics come from the same layer, by the rule the text model measures with.
#include <cairo.h>

#include "platform/fonts/log_font.h"
#include "platform/fonts/text_metrics.h"

namespace platform::winsys {

// A new reference to the face for the description; never null (cairo
// answers its own default face when no installed face matches).
cairo_font_face_t* LogFontFace(const LOGFONTW& font);

// The metrics of the same face from the shared font layer (the text model
// measures with the same rule), its em kept within what cairo draws well; a
// nominal cell of 0.8 em above and 0.2 em below the baseline when no face is
// installed.
TEXT_METRICS LogFontMetrics(const LOGFONTW& font);

}  // namespace platform::winsys
