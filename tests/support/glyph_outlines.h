#pragma once
// Glyph outlines of an installed font as engine path descriptions, for tests and
// benchmarks that need real curved outlines.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "geometry/livarot/path.h"

namespace test_fonts {

class GlyphOutlines {
public:
    explicit GlyphOutlines(const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Face(library_, file, 0, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~GlyphOutlines() {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }
    GlyphOutlines(const GlyphOutlines&) = delete;
    GlyphOutlines& operator=(const GlyphOutlines&) = delete;

    bool ok() const { return face_ != nullptr; }

    // Appends the glyph at an offset, scaled from font units. The font's y is taken
    // as is, so outer contours have winding +1 in the engine's frame (the glyph
    // appears upside down).
    bool append(livarot::Path& path, unsigned long ch, double ox, double oy, double scale) {
        if (face_ == nullptr ||
            FT_Load_Char(face_, ch, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            return false;
        }
        Sink sink{path, ox, oy, scale, 0, 0};
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            auto* s = static_cast<Sink*>(user);
            s->path.AddClose();
            s->at(to, s->cx, s->cy);
            s->path.AddMoveTo(s->cx, s->cy);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            auto* s = static_cast<Sink*>(user);
            s->at(to, s->cx, s->cy);
            s->path.AddLineTo(s->cx, s->cy);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* user) {
            auto* s = static_cast<Sink*>(user);
            double qx, qy, ex, ey;
            s->at(c, qx, qy);
            s->at(to, ex, ey);
            // A quadratic as a cubic: tangents 2 (Q - start) and 2 (end - Q).
            s->path.AddCubicTo(ex, ey, 2 * (qx - s->cx), 2 * (qy - s->cy), 2 * (ex - qx),
                               2 * (ey - qy));
            s->cx = ex;
            s->cy = ey;
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to,
                            void* user) {
            auto* s = static_cast<Sink*>(user);
            double ax, ay, bx, by, ex, ey;
            s->at(c1, ax, ay);
            s->at(c2, bx, by);
            s->at(to, ex, ey);
            s->path.AddCubicTo(ex, ey, 3 * (ax - s->cx), 3 * (ay - s->cy), 3 * (ex - bx),
                               3 * (ey - by));
            s->cx = ex;
            s->cy = ey;
            return 0;
        };
        const bool done = FT_Outline_Decompose(&face_->glyph->outline, &funcs, &sink) == 0;
        path.AddClose();
        return done;
    }

private:
    struct Sink {
        livarot::Path& path;
        double ox, oy, scale, cx, cy;
        void at(const FT_Vector* v, double& x, double& y) const {
            x = ox + v->x * scale;
            y = oy + v->y * scale;
        }
    };
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace test_fonts
