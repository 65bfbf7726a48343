#pragma once
// The glyph preview sets of the font library (FONT_GLYPH_SET): a font record
// owns its set but the design library makes, builds and frees it, through
// this service. Without a service no preview set is made.
struct FONT_GLYPH_SET;
struct FONT_INFO;

class CQZ_FontPreviewService {
public:
    virtual ~CQZ_FontPreviewService() = default;
    // A new set built from the font (the full character set or the codes
    // 0 to 254); the content context is passed on unchanged.
    virtual FONT_GLYPH_SET* BuildPreviewSet(const FONT_INFO& font, void* contentContext,
                                            bool fullCharacterSet) = 0;
    virtual void FreePreviewSet(FONT_GLYPH_SET* set) = 0;
};

// The caller keeps ownership; null removes the service.
