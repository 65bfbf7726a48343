/*
 * Draws shapes, text and an icon through GDI calls into a canvas in memory and checks what comes
 * out, as a whole picture and pixel by pixel. DrawShapes and DrawTexts paint separate areas of one
 * 320 by 240 canvas, and the picture test adds the icon and compares a snapshot with
 * gdi_drawing.png, so a changed coordinate, colour or string there needs a new picture. The other
 * tests read pixels on both sides of an edge, or compare text sizes and font descriptions. The
 * pen, brush, font, colours and alignment are state of the device context and stay until replaced,
 * so the order of calls matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "gdi_test_support.h"
#include "support/image_compare.h"

using namespace platform;
using namespace winsys_test;

namespace {

// A negative height asks for the size of the characters themselves, a positive one for the whole
// line cell. The caller owns the font and deletes it once it is no longer selected.
HFONT MakeFont(const char16_t* face, int height, int weight = FW_NORMAL) {
    return CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

// An opaque disc on a clear ground. The centre 7.5 lies between the middle pixels, so the disc is
// symmetric; a corner is about 10.6 away and stays clear. The caller destroys the icon.
HICON RoundIcon() {
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x - 7.5, y - 7.5);
            const std::uint32_t alpha = d < 7 ? 255 : 0;
            // Alpha is the top byte; the next grows with x and the lowest with y, so a mirrored or
            // turned icon would show. The pixel (8, 8) is 0xFF804080. Clear pixels keep their
            // colour bits.
            pixels[y * 16 + x] = (alpha << 24) | (x * 16) << 16 | 0x40 << 8 | (y * 16);
        }
    }
    return CreateIconFromPixels(16, 16, pixels.data(), true, 0, 0);
}

void DrawShapes(HDC dc) {
    RECT band{0, 0, 320, 20};
    // GDI takes a system colour index plus one in place of a brush handle; the one keeps index 0
    // from looking like null. There is no brush to delete.
    FillRect(dc, &band, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(250, 220, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 140, 0));
    // These two calls return the objects the context came with. Later SelectObject calls return
    // pens and brushes made here, so their results are not kept.
    HGDIOBJ oldPen = SelectObject(dc, red);
    HGDIOBJ oldBrush = SelectObject(dc, yellow);
    Rectangle(dc, 10, 30, 70, 80);
    SelectObject(dc, blue);
    SelectObject(dc, hatch);
    Ellipse(dc, 80, 30, 150, 80);
    SelectObject(dc, red);
    // A stock brush is shared and is not among the objects deleted at the end.
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    RoundRect(dc, 160, 30, 230, 80, 20, 20);
    const POINT star[] = {{265, 28}, {275, 58},  {305, 58}, {280, 75}, {290, 100},
                          {265, 85}, {240, 100}, {250, 75}, {225, 58}, {255, 58}};
    // The red pen is still selected from the rounded rectangle and outlines the star. Polygon
    // joins the tenth point to the first by itself.
    SelectObject(dc, yellow);
    Polygon(dc, star, 10);
    SelectObject(dc, dashed);
    MoveToEx(dc, 10, 95, nullptr);
    LineTo(dc, 220, 95);
    const POINT zigzag[] = {{10, 105}, {30, 125}, {50, 105}, {70, 125}, {90, 105}};
    SelectObject(dc, blue);
    Polyline(dc, zigzag, 5);
    RECT edge{100, 105, 150, 130};
    // BF_MIDDLE also fills the inside; the sunken edge after it goes without and keeps the
    // background.
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    RECT sunken{160, 105, 210, 130};
    DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
    RECT focus{220, 105, 300, 130};
    DrawFocusRect(dc, &focus);
    // The context gets its own objects back first, since an object should not be deleted while it
    // is selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    // A braced list in a range loop needs a single element type, hence the casts from pens and
    // brushes to the common handle type.
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(dashed),
          static_cast<HGDIOBJ>(yellow), static_cast<HGDIOBJ>(hatch)}) {
        DeleteObject(o);
    }
}

void DrawTexts(HDC dc) {
    HFONT font = MakeFont(u"Arial", -14);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int i = 0; i < 3; ++i) {
        // Boxes 90 wide at steps of 100: for i = 1 it runs from 110 to 200. The same text in each
        // shows the alignment alone.
        RECT box{10 + i * 100, 140, 100 + i * 100, 165};
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        // DT_VCENTER takes effect only together with DT_SINGLELINE. The ampersand is not drawn but
        // underlines the A.
        DrawTextW(dc, u"&Align", -1, &box, aligns[i] | DT_VCENTER | DT_SINGLELINE);
    }
    RECT wrap{10, 172, 150, 235};
    FrameRect(dc, &wrap, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    DrawTextW(dc, u"Words wrap at the edge of the box", -1, &wrap, DT_WORDBREAK | DT_CENTER);
    RECT cut{160, 172, 250, 190};
    DrawTextW(dc, u"An ellipsis ends this text", -1, &cut, DT_SINGLELINE | DT_END_ELLIPSIS);
    // From here the text cells are filled with the light blue background colour before the letters
    // are drawn.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(180, 220, 255));
    SetTextColor(dc, RGB(120, 0, 0));
    TextOutW(dc, 160, 200, u"Opaque", 6);
    // The point given is now the right end of the baseline, so the text runs left from x = 310 and
    // stands on y = 230.
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOutW(dc, 310, 230, u"Right", 5);
    // Alignment would shift later text in this context, so the default is put back. The text and
    // background colours stay as last set.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

TEST(GdiDrawing, ShapesAndAlignedTextMatchTheExpectedPicture) {
    Canvas canvas(320, 240);
    canvas.Fill(RGB(255, 255, 255));
    DrawShapes(canvas.dc());
    DrawTexts(canvas.dc());
    HICON icon = RoundIcon();
    // The 16 pixel icon is drawn at 24, so the picture covers scaling and transparency as well.
    DrawIconEx(canvas.dc(), 280, 172, icon, 24, 24, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
    cairo_surface_t* picture = canvas.Snapshot();
    // A mismatch does not end the test here, so the snapshot is still destroyed.
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "gdi_drawing.png"));
    cairo_surface_destroy(picture);
}

TEST(GdiDrawing, ShapesCoverExactlyThePixelsOfThePlatform) {
    Canvas canvas(40, 40);
    canvas.Fill(RGB(255, 255, 255));
    const COLORREF white = RGB(255, 255, 255);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Right and bottom are exclusive: the fill covers 10 to 19 across and 10 to 14 down, and the
    // checks take the last pixel inside and the first outside.
    RECT r{10, 10, 20, 15};
    FillRect(canvas.dc(), &r, black);
    EXPECT_EQ(canvas.Pixel(10, 10), 0u);
    EXPECT_EQ(canvas.Pixel(19, 14), 0u);
    EXPECT_EQ(canvas.Pixel(20, 14), white);
    EXPECT_EQ(canvas.Pixel(19, 15), white);
    // A line stops before its end point.
    canvas.Fill(white);
    MoveToEx(canvas.dc(), 0, 30, nullptr);
    LineTo(canvas.dc(), 10, 30);
    EXPECT_EQ(canvas.Pixel(0, 30), 0u);
    EXPECT_EQ(canvas.Pixel(9, 30), 0u);
    EXPECT_EQ(canvas.Pixel(10, 30), white);
    EXPECT_EQ(canvas.Pixel(5, 29), white);
    // The outline of a rectangle is on its first and last pixels; without a
    // pen the fill stops one pixel short.
    canvas.Fill(white);
    // A white fill lets the black outline be told from the inside.
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    Rectangle(canvas.dc(), 0, 0, 10, 10);
    EXPECT_EQ(canvas.Pixel(0, 5), 0u);
    EXPECT_EQ(canvas.Pixel(9, 5), 0u);
    EXPECT_EQ(canvas.Pixel(5, 5), white);
    EXPECT_EQ(canvas.Pixel(10, 5), white);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // From 20 to 30 the fill ends at 28, where FillRect with the same numbers would end at 29.
    Rectangle(canvas.dc(), 20, 20, 30, 30);
    EXPECT_EQ(canvas.Pixel(28, 28), 0u);
    EXPECT_EQ(canvas.Pixel(29, 28), white);
    // Drawing the focus rectangle twice leaves nothing.
    canvas.Fill(white);
    RECT focus{5, 5, 25, 25};
    // The frame is dotted, every other pixel, and drawn by inverting, so a second call on the same
    // rectangle restores what was there.
    DrawFocusRect(canvas.dc(), &focus);
    EXPECT_EQ(canvas.Pixel(5, 5), 0u);
    EXPECT_EQ(canvas.Pixel(6, 5), white);
    DrawFocusRect(canvas.dc(), &focus);
    EXPECT_EQ(canvas.Pixel(5, 5), white);
}

TEST(GdiDrawing, MappingModesScaleLogicalUnits) {
    Canvas canvas(40, 40);
    canvas.Fill(RGB(255, 255, 255));
    // The mode is set before the extents because they have no effect in MM_TEXT.
    SetMapMode(canvas.dc(), MM_ANISOTROPIC);
    // 96 units on 192 pixels make a factor of two: 10 units fill 20 pixels, the last being 19.
    SetWindowExtEx(canvas.dc(), 96, 96, nullptr);
    SetViewportExtEx(canvas.dc(), 192, 192, nullptr);
    RECT r{0, 0, 10, 10};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetMapMode(canvas.dc(), MM_TEXT);
    EXPECT_EQ(canvas.Pixel(19, 19), 0u);
    EXPECT_EQ(canvas.Pixel(20, 19), RGB(255, 255, 255));
    // In MM_TEXT the extents are ignored.
    SetWindowExtEx(canvas.dc(), 1, 1, nullptr);
    SetViewportExtEx(canvas.dc(), 5, 5, nullptr);
    // If the extents of 1 and 5 counted, the point would become (15, 20). LPtoDP converts it in
    // place.
    POINT p{3, 4};
    LPtoDP(canvas.dc(), &p, 1);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
}

TEST(GdiText, MeasuresWithTheFontAndResolvesAliases) {
    Canvas canvas(10, 10);
    HFONT arial = MakeFont(u"Arial", -16);
    HFONT liberation = MakeFont(u"Liberation Sans", -16);
    HFONT missing = MakeFont(u"No Such Face 123", -16);
    SIZE a{}, l{}, m{}, narrow{}, empty{};
    SelectObject(canvas.dc(), arial);
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"Measure me", 10, &a));
    GetTextExtentPoint32W(canvas.dc(), u"iiii", 4, &narrow);
    GetTextExtentPoint32W(canvas.dc(), u"", 0, &empty);
    TEXTMETRICW metrics;
    GetTextMetricsW(canvas.dc(), &metrics);
    SelectObject(canvas.dc(), liberation);
    GetTextExtentPoint32W(canvas.dc(), u"Measure me", 10, &l);
    SelectObject(canvas.dc(), missing);
    GetTextExtentPoint32W(canvas.dc(), u"Measure me", 10, &m);
    // "Arial" is not installed; fontconfig's alias gives its metric twin.
    EXPECT_EQ(a.cx, l.cx);
    EXPECT_GT(a.cx, 4 * narrow.cx / 4);
    // An unknown face still gets some font that can measure, not a failure.
    EXPECT_GT(m.cx, 0);
    EXPECT_EQ(empty.cx, 0);
    // The height of an extent is that of the font's line, not of the letters in the string.
    EXPECT_EQ(a.cy, metrics.tmHeight);
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    // The request was for characters of 16; ascent and descent together may come out somewhat
    // larger.
    EXPECT_GE(metrics.tmHeight, 16);
    EXPECT_LE(metrics.tmHeight, 20);
    // Word wrap measures two lines for a box narrower than the text.
    SelectObject(canvas.dc(), arial);
    // Two thirds of the full width has room for either word but not for both, which forces exactly
    // one break.
    RECT box{0, 0, a.cx * 2 / 3, 0};
    // DT_CALCRECT draws nothing and writes the measured size back into the box, so the next
    // measurement needs a fresh one.
    const int height = DrawTextW(canvas.dc(), u"Measure me", -1, &box, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 2 * metrics.tmHeight);
    EXPECT_EQ(box.bottom, height);
    EXPECT_LE(box.right, a.cx * 2 / 3);
    // Liberation Sans asks for a line gap; lines take it only when told to.
    RECT spaced{0, 0, a.cx * 2 / 3, 0};
    // The gap is added to both lines, the last included. With a height of 18 and a gap of 1, say,
    // this gives 38 instead of 36.
    const int spacedHeight = DrawTextW(canvas.dc(), u"Measure me", -1, &spaced,
                                       DT_WORDBREAK | DT_CALCRECT | DT_EXTERNALLEADING);
    EXPECT_GT(metrics.tmExternalLeading, 0);
    EXPECT_EQ(spacedHeight, 2 * (metrics.tmHeight + metrics.tmExternalLeading));
    RECT line{0, 0, 1000, 0};
    DrawTextW(canvas.dc(), u"&Measure me", -1, &line, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(line.right, a.cx);  // the prefix mark takes no room
    // Arial is still selected, so a stock font takes its place before the three are deleted.
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    for (HFONT f : {arial, liberation, missing}) DeleteObject(f);
}

// Each stock font is an object of its own, made when it is first asked for,
// with the face and size it stands for; the desktop's dialog font takes the
// dialog font's place, and a reset brings the stock face back.
TEST(GdiText, StockFontsDescribeTheirFacesAndTheDialogFontCanBeReplaced) {
    struct Case {
        int index;
        const char16_t* face;
        LONG height, weight;
    };
    const Case cases[] = {
        {OEM_FIXED_FONT, u"monospace", -13, FW_NORMAL},
        {ANSI_FIXED_FONT, u"monospace", -13, FW_NORMAL},
        {SYSTEM_FIXED_FONT, u"monospace", -13, FW_NORMAL},
        {SYSTEM_FONT, u"System", -13, FW_BOLD},
        {ANSI_VAR_FONT, u"MS Sans Serif", -11, FW_NORMAL},
        {DEVICE_DEFAULT_FONT, u"MS Sans Serif", -11, FW_NORMAL},
        {DEFAULT_GUI_FONT, u"MS Shell Dlg", -11, FW_NORMAL},
    };
    Canvas canvas(10, 10);
    // Handles seen so far. The three monospace rows have equal descriptions, so only the handles
    // can show that they are separate objects.
    std::vector<HGDIOBJ> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const HGDIOBJ font = GetStockObject(c.index);
        ASSERT_NE(font, nullptr);
        // A second request must return the same handle, not make another font.
        EXPECT_EQ(GetStockObject(c.index), font);
        EXPECT_EQ(std::find(made.begin(), made.end(), font), made.end());
        made.push_back(font);
        LOGFONTW described{};
        // GetObjectW returns the number of bytes it wrote, so the full size means the whole
        // description was filled in.
        ASSERT_EQ(GetObjectW(font, sizeof described, &described),
                  static_cast<int>(sizeof described));
        EXPECT_EQ(std::u16string(described.lfFaceName), c.face);
        EXPECT_EQ(described.lfHeight, c.height);
        EXPECT_EQ(described.lfWeight, c.weight);
        SelectObject(canvas.dc(), font);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"Stock", 5, &size));
        EXPECT_GT(size.cx, 0);
    }
    // The loop ends with the dialog font selected; the canvas lets go of it before it is replaced.
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    // Zeroed, because the copy below brings no terminator and the name ends at the zeros left
    // behind it.
    LOGFONTW dialog{};
    dialog.lfHeight = -15;
    dialog.lfWeight = FW_NORMAL;
    const std::u16string_view serif = u"DejaVu Serif";
    std::copy(serif.begin(), serif.end(), dialog.lfFaceName);
    winsys::SetDialogFont(dialog);
    LOGFONTW described{};
    // The stock object is asked for again instead of using the handle kept from the loop, which
    // need not stand for the new font.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof described, &described);
    EXPECT_EQ(std::u16string(described.lfFaceName), u"DejaVu Serif");
    EXPECT_EQ(described.lfHeight, -15);
    // The replacement holds for later requests in the process, so it has to be undone before other
    // tests use the dialog font.
    winsys::ResetDialogFont();
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof described, &described);
    EXPECT_EQ(std::u16string(described.lfFaceName), u"MS Shell Dlg");
    EXPECT_EQ(described.lfHeight, -11);
}

}  // namespace
