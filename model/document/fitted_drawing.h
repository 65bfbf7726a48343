#pragma once
// Drawing a list of design objects into a pixel rectangle, scaled to fit
// with the aspect ratio kept and centred: the cut previews, the colour job
// rows of the cut dialogs and the preview of downloaded content.
#include <vector>

#include "model/object/object.h"

// Margins widening the area of a fitted drawing, inches.
struct FITTED_MARGINS {
    double horizontal = 0.0;
    double vertical = 0.0;
    bool horizontalOn = false;
    bool verticalOn = false;
};

// The area a fitted drawing shows (internal units) and its margins.
struct FITTED_CONTENT {
    platform::RECT area{0, 0, 0, 0};
    const FITTED_MARGINS* margins = nullptr;  // not owned; none when null
};

// Draws the objects (not owned) fitted by their own extent.
void DrawObjectsFitted(const std::vector<CQZ_MivoObject*>& objects, DRAW_SURFACE* surface,
                       const platform::RECT& target);

// Draws the objects fitted by the content's area, widened by the margins
// that are on, clipped to the drawn area.
void DrawObjectsFittedWithMargins(const std::vector<CQZ_MivoObject*>& objects,
                                  const FITTED_CONTENT& content, DRAW_SURFACE* surface,
                                  const platform::RECT& target);
