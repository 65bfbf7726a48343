/*
 * Makes a paint context current on a memory DC and sends three font descriptions through
 * SetGdiContextFont, checking the font that the context records and the DC has selected. Each
 * round replaces the font of the round before, so the loop keeps the earlier handle to see that it
 * was deleted.
 */
#include "foundation/system/gdi_paint_context.h"

#include <gtest/gtest.h>

#include "foundation/system/measure_dc.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"

using namespace platform;

TEST(GdiPaintContext, FontTakesSizeFaceItalicAndOnlyTwoWeights) {
    GDI_PAINT_CONTEXT context;
    context.dc = CreateCompatibleDC(nullptr);
    GDI_PAINT_CONTEXT* previous = SetCurrentPaintContext(&context);
    struct Case {
        int weight;
        BYTE italic;
        int size;
        LONG expectedWeight;
    };
    // 600 comes out as FW_NORMAL (400), while 700 and 800 both come out as FW_BOLD (700).
    const Case cases[] = {{600, 0, 20, FW_NORMAL}, {800, 1, 14, FW_BOLD}, {700, 0, 9, FW_BOLD}};
    HFONT earlier = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        CQZ_MeasureDC description;
        ASSERT_TRUE(description.Init());
        description.SetFontFace(u"DejaVu Serif");
        description.SetFontSize(c.size);
        description.logFont.lfWeight = c.weight;
        description.logFont.lfItalic = c.italic;
        SetGdiContextFont(description);
        // The description goes before the checks, so the context's font has to outlive it.
        description.Release();
        ASSERT_NE(context.font, nullptr);
        EXPECT_EQ(context.fontSize, c.size);
        EXPECT_EQ(GetCurrentObject(context.dc, OBJ_FONT), context.font);
        LOGFONTW made;
        ASSERT_NE(GetObjectW(context.font, sizeof made, &made), 0);
        EXPECT_EQ(made.lfWeight, c.expectedWeight);
        EXPECT_EQ(made.lfItalic != 0, c.italic != 0);
        EXPECT_EQ(LogFontFaceName(made), u"DejaVu Serif");
        // The font it replaced is gone.
        if (earlier != nullptr) {
            EXPECT_EQ(GetObjectType(earlier), 0u);
        }
        earlier = context.font;
    }
    // The DC's former font goes back first, because a font must not be deleted while a DC has it
    // selected.
    SelectObject(context.dc, context.previousFont);
    DeleteObject(context.font);
    SetCurrentPaintContext(previous);
    DeleteDC(context.dc);
}
