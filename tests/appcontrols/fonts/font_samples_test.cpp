// The rows of the owner-drawn font lists: the list's items and widest name,
// separator rows, removal, and where the sample text starts in a combo
// box's edit field and in the lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/fonts/font_samples.h"
#include "model/text/font_info.h"
#include "platform/fonts/log_font.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;

namespace {

constexpr int kRowWidth = 600;
constexpr int kRowHeight = 20;

std::unique_ptr<FONT_INFO> Installed(const char16_t* family) {
    auto font = std::make_unique<FONT_INFO>();
    font->CreateByName(family);
    font->name.Assign(family);
    font->kind = FONT_KIND_SYSTEM;
    return font;
}

// A white row 600 x 20 that items draw into.
class RowCanvas {
public:
    RowCanvas() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kRowWidth, kRowHeight);
        old = SelectObject(dc, bitmap);
        // The hosts' text font: the dialog font 12 pixels high.
        LOGFONTW guiFont{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(guiFont), &guiFont);
        guiFont.lfHeight = -12;
        font = CreateFontIndirectW(&guiFont);
        oldFont = SelectObject(dc, font);
        Clear();
    }
    ~RowCanvas() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Clear() {
        const RECT all{0, 0, kRowWidth, kRowHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    DRAWITEMSTRUCT Request(UINT state) const {
        DRAWITEMSTRUCT request{};
        request.CtlType = ODT_MENU;
        request.hDC = dc;
        request.itemState = state;
        request.rcItem = RECT{0, 0, kRowWidth, kRowHeight};
        return request;
    }
    bool Inked(int x) const {
        for (int y = 0; y < kRowHeight; ++y)
            if (GetPixel(dc, x, y) != GetPixel(dc, kRowWidth - 1, 0)) return true;
        return false;
    }
    // The first inked column at or after x, kRowWidth when none.
    int FirstInkFrom(int x) const {
        while (x < kRowWidth && !Inked(x)) ++x;
        return x;
    }
    // The first column after x followed by `gap` blank columns and ink.
    int InkAfterGap(int x, int gap) const {
        x = FirstInkFrom(x);
        for (int blank = 0; x < kRowWidth; ++x) {
            if (Inked(x)) {
                if (blank >= gap) return x;
                blank = 0;
            } else {
                ++blank;
            }
        }
        return kRowWidth;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    HFONT font;
    HGDIOBJ oldFont;
};

TEST(FontSamplesTest, BuildMakesOneItemPerFontAndMeasuresTheWidestName) {
    FONT_SAMPLE_LIST empty;
    EXPECT_TRUE(empty.Build({}, nullptr));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.WidestName(), 0);

    auto shortName = Installed(u"DejaVu Sans");
    auto longName = Installed(u"DejaVu Sans Mono");
    FONT_SAMPLE_LIST list;
    ASSERT_TRUE(list.Build({shortName.get(), nullptr, longName.get()}, nullptr));
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1]->font, nullptr);  // a separator row
    EXPECT_EQ(list.items[2]->font, longName.get());
    EXPECT_EQ(list.items[0]->list, &list);
    EXPECT_EQ(list.items[0]->fontHandle, nullptr);
    FONT_SAMPLE_LIST single;
    single.Build({shortName.get()}, nullptr);
    EXPECT_GT(list.WidestName(), single.WidestName());
    EXPECT_GT(single.WidestName(), 40);
    // A new build replaces every item.
    list.Build({shortName.get()}, nullptr);
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.WidestName(), single.WidestName());
}

TEST(FontSamplesTest, RemoveAtRefusesIndexesOutsideTheList) {
    auto a = Installed(u"DejaVu Sans");
    auto b = Installed(u"DejaVu Serif");
    FONT_SAMPLE_LIST list;
    list.Build({a.get(), b.get()}, nullptr);
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.RemoveAt(0));
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0]->font, b.get());
    EXPECT_EQ(list.ItemAt(1), nullptr);
    EXPECT_EQ(list.ItemAt(-1), nullptr);
}

TEST(FontSamplesTest, TheSampleFollowsTheNameInAnEditFieldAndTheWidestNameInLists) {
    const struct {
        int origin, name, widest;
        bool comboEdit;
        int x;
    } cases[] = {
        {4, 50, 120, true, 70},    // right after its own name
        {4, 50, 120, false, 132},  // one column after the widest name
        {4, 130, 120, false, 142},
        {10, 0, 0, false, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontSampleTextX(c.origin, c.name, c.widest, c.comboEdit), c.x);
}

TEST(FontSamplesTest, RowsDrawTheirSampleInOneColumnAndSeparatorsDashes) {
    RowCanvas canvas;
    auto shortName = Installed(u"DejaVu Sans");
    auto longName = Installed(u"DejaVu Sans Mono");
    FONT_SAMPLE_LIST list;
    list.Build({shortName.get(), longName.get(), nullptr}, nullptr);
    FONT_SAMPLE_ITEM& first = *list.items[0];

    // In the list both samples start in the column after the widest name.
    int sampleX[2] = {};
    for (int row = 0; row < 2; ++row) {
        canvas.Clear();
        EXPECT_TRUE(list.items[row]->Draw(canvas.Request(0), 0));
        EXPECT_EQ(list.items[row]->fontHandle, nullptr);  // none kept between drawings
        sampleX[row] = canvas.InkAfterGap(4, 7);
    }
    EXPECT_LT(sampleX[0], kRowWidth);
    EXPECT_NEAR(sampleX[0], sampleX[1], 2);
    EXPECT_NEAR(sampleX[0], 4 + list.WidestName() + 8, 3);
    // In a combo box's edit field the short name's sample comes earlier.
    canvas.Clear();
    first.Draw(canvas.Request(ODS_COMBOBOXEDIT), 0);
    EXPECT_LT(canvas.InkAfterGap(4, 7), sampleX[0] - 10);

    // A separator row: sixteen dashes at the text origin, nothing else.
    canvas.Clear();
    list.items[2]->Draw(canvas.Request(0), 0);
    RowCanvas dashes;
    SIZE dash{};
    GetTextExtentPoint32W(dashes.dc, u"-", 1, &dash);
    SetBkMode(dashes.dc, TRANSPARENT);
    TextOutW(dashes.dc, 4, (kRowHeight - dash.cy) / 2, u"----------------", 16);
    int differing = 0, inked = 0;
    for (int x = 0; x < kRowWidth; ++x) {
        inked += canvas.Inked(x) ? 1 : 0;
        for (int y = 0; y < kRowHeight; ++y)
            differing += GetPixel(canvas.dc, x, y) != GetPixel(dashes.dc, x, y) ? 1 : 0;
    }
    EXPECT_GT(inked, 40);
    EXPECT_EQ(differing, 0);
}

TEST(FontSamplesTest, ASelectedRowIsFilledWithTheHighlightAndWrittenWhite) {
    RowCanvas canvas;
    auto font = Installed(u"DejaVu Serif");
    FONT_SAMPLE_LIST list;
    list.Build({font.get()}, nullptr);
    list.items[0]->Draw(canvas.Request(ODS_SELECTED), 0);
    const COLORREF corner = GetPixel(canvas.dc, kRowWidth - 1, 0);
    EXPECT_EQ(corner, GetSysColor(COLOR_HIGHLIGHT));
    bool white = false;
    for (int x = 0; x < kRowWidth && !white; ++x)
        for (int y = 0; y < kRowHeight; ++y) white = white || GetPixel(canvas.dc, x, y) == 0xFFFFFF;
    EXPECT_TRUE(white);
}

}  // namespace
