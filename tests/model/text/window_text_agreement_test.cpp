// The window system and the text model measure an installed font alike: the
// same face for a description, the same ascent, descent and line gap, and
// the same advance for a string.
#include <gtest/gtest.h>

#include <string>

#include "glyph_test_support.h"
#include "model/text/font_info.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_text.h"

using namespace glyph_tests;

namespace {

// A memory device context with a font made from a description selected.
class WindowFont {
public:
    explicit WindowFont(const platform::LOGFONTW& description)
        : dc_(platform::CreateCompatibleDC(nullptr)),
          font_(platform::CreateFontIndirectW(&description)),
          previous_(platform::SelectObject(dc_, font_)) {}
    ~WindowFont() {
        platform::SelectObject(dc_, previous_);
        platform::DeleteObject(font_);
        platform::DeleteDC(dc_);
    }
    WindowFont(const WindowFont&) = delete;
    WindowFont& operator=(const WindowFont&) = delete;

    platform::TEXTMETRICW Metrics() const {
        platform::TEXTMETRICW metrics;
        EXPECT_TRUE(platform::GetTextMetricsW(dc_, &metrics));
        return metrics;
    }
    long Width(const std::u16string& text) const {
        platform::SIZE size{};
        EXPECT_TRUE(platform::GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()),
                                                    &size));
        return size.cx;
    }

private:
    platform::HDC dc_;
    platform::HFONT font_;
    platform::HGDIOBJ previous_;
};

platform::LOGFONTW Description(const char16_t* face, std::int32_t height) {
    platform::LOGFONTW font{};
    font.lfHeight = height;
    platform::SetLogFontFaceName(font, face);
    return font;
}

struct Face {
    const char16_t* name;
    bool lineGap;  // whether the font asks for a gap between lines
};

// Liberation Sans's hhea line gap (67 units) lies beyond its Windows cell,
// so it shows as external leading; DejaVu Sans has none. "Arial" is not
// installed and resolves to Liberation Sans through fontconfig's aliases,
// in both.
constexpr Face kFaces[] = {
    {u"Liberation Sans", true},
    {u"Arial", true},
    {u"DejaVu Sans", false},
};

class WindowTextAgreementTest : public GlyphTest {};

// Heights as em (< 0) and as cell (> 0), from a dialog font to the em of
// 1024 pixels at which the model reads outlines. The model measures in
// internal units of 1/96 inch, which are pixels at the 96 dpi of both.
TEST_F(WindowTextAgreementTest, FontMetricsAreTheSame) {
    for (const Face& face : kFaces) {
        for (std::int32_t height : {-11, -13, -96, 107, -1024}) {
            SCOPED_TRACE(platform::Utf16ToUtf8(face.name) + ", height " + std::to_string(height));
            const platform::LOGFONTW description = Description(face.name, height);
            FONT_INFO model;
            ASSERT_TRUE(model.SetFromLogFont(description));
            FONT_METRICS measured;
            ASSERT_TRUE(model.GetMetrics(measured, nullptr));
            const platform::TEXTMETRICW window = WindowFont(description).Metrics();
            EXPECT_EQ(window.tmAscent, measured.ascent);
            EXPECT_EQ(window.tmDescent, measured.descent);
            EXPECT_EQ(window.tmExternalLeading, measured.leading);
            EXPECT_EQ(window.tmHeight, window.tmAscent + window.tmDescent);
            if (height <= -96) {
                EXPECT_EQ(window.tmExternalLeading > 0, face.lineGap);
            }
        }
    }
}

// A glyph keeps its font's metrics per em and its advance from widths read
// at an em of 1024 pixels; a window font of that em places the same whole
// pixels one after another. A glyph's values are whole pixels divided by its
// em (96) or by 1024, so they come back to the pixels within a few units of
// the last place: 1e-9 is far above that and far below a pixel.
TEST_F(WindowTextAgreementTest, GlyphsMeasureAsTheWindowFont) {
    constexpr std::int32_t kOutlineEm = 1024;
    constexpr double kTolerance = 1e-9;
    const std::u16string text = u"Measure me, Wavy AV 1234!";
    for (const Face& face : kFaces) {
        SCOPED_TRACE(platform::Utf16ToUtf8(face.name));
        const auto model = InstalledFont(face.name);
        double advance = 0;
        double ascent = 0, descent = 0, leading = 0;
        for (char16_t code : text) {
            const auto glyph = LoadGlyph(*model, code);
            ASSERT_NE(glyph, nullptr);
            advance += glyph->advance;
            ascent = glyph->ascent * glyph->em;
            descent = glyph->descent * glyph->em;
            leading = glyph->leading * glyph->em;
        }
        EXPECT_NEAR(WindowFont(Description(face.name, -kOutlineEm)).Width(text),
                    advance * kOutlineEm, kTolerance);
        // The glyphs' font size is their em.
        const auto em = static_cast<std::int32_t>(GLYPH_DEFAULT_EM);
        const platform::TEXTMETRICW window = WindowFont(Description(face.name, -em)).Metrics();
        EXPECT_NEAR(window.tmAscent, ascent, kTolerance);
        EXPECT_NEAR(window.tmDescent, descent, kTolerance);
        EXPECT_NEAR(window.tmExternalLeading, leading, kTolerance);
    }
}

}  // namespace
