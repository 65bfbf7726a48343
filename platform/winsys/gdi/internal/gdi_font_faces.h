#pragma once
// Internal to the drawing floor. Font faces for GDI fonts: a face name, weight
// and slant matched through fontconfig (substitution and default rules first,
// so a family that is not installed resolves through its aliases) and loaded as
// a cairo FreeType face. The one place that knows how fonts are found, so that
// it can move onto the program's shared font layer.
#include <cairo.h>

#include <string>

namespace platform::winsys {

// A new reference to the best face for the description; never null (cairo
// answers an error face when nothing can be loaded).
cairo_font_face_t* MatchFontFace(const std::u16string& faceName, int weight, bool italic);

// Metrics of a face in font units, read from its tables: the ascent and
// descent the platform's text metrics use, the average character width and
// the em size. False when the face has no outline font behind it.
struct FaceMetrics {
    double unitsPerEm = 1000;
    double ascent = 800;
    double descent = 200;
    double averageWidth = 0;  // 0 when the font does not say
    double maxWidth = 0;
};
bool ReadFaceMetrics(cairo_scaled_font_t* font, FaceMetrics& metrics);

}  // namespace platform::winsys
