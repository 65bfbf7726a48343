#pragma once
// Makes a font cache the program's current one (the fonts a project reader
// finds glyph faces in when it is given none) for one scope.
#include "model/text/font_cache.h"

namespace glyph_tests {

class ScopedCurrentFonts {
public:
    explicit ScopedCurrentFonts(FONT_CACHE* fonts) : saved_(g_currentFontCache) {
        g_currentFontCache = fonts;
    }
    ~ScopedCurrentFonts() { g_currentFontCache = saved_; }
    ScopedCurrentFonts(const ScopedCurrentFonts&) = delete;
    ScopedCurrentFonts& operator=(const ScopedCurrentFonts&) = delete;

private:
    FONT_CACHE* saved_;
};

}  // namespace glyph_tests
