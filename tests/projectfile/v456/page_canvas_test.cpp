// The page canvas of versions 5 and 6: its settings as read (sizes, angle,
// fill colour, names), the canvas object it takes from its objects list,
// and a page canvas written and read back; version 4 has none.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/document/canvas_settings.h"
#include "model/group/canvas_group.h"
#include "projectfile/v456/tiles_canvas_elements.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

using namespace object_test;

// A page read from a "page" element holding the canvas element.
std::unique_ptr<PAGE_DATA> ReadPageWithCanvas(PROJECT_DOCUMENT& document, const std::string& canvas,
                                              int version = 5) {
    // The page is built on the caller's document, which therefore has to outlive it. The reader
    // and the element end with this function, so nothing taken from them may be needed later.
    auto page = std::make_unique<PAGE_DATA>(&document);
    auto mesk = MakeVersion(version);
    OneElement element("<page id=\"1\">" + canvas + "</page>");
    EXPECT_TRUE(mesk->ReadPage(page.get(), element.element));
    return page;
}

// Each settings row includes this list because the settings are looked up in the canvas object:
// without one, the page would have no canvas to hold them.
const std::string kCanvasObject = "<objects><group_canvas id=\"3\"/></objects>";

// Fields without an attribute show their starting values: 1.0 for both sizes and 0 for the angle.
// A width of 0.05 is refused and leaves 1.0, an angle of -30 becomes -30 + 360 = 330, and 720
// comes down to 0.
TEST(MeskV456PageCanvas, SettingsAsRead) {
    struct Case {
        const char* name;
        std::string attributes;
        double width, height, angle;
        bool black;
    };
    const Case cases[] = {
        {"a width under 0.1 stays", R"(w="0.05" h="2.5")", 1.0, 2.5, 0.0, false},
        {"a negative angle", R"(a="-30")", 1.0, 1.0, 330.0, false},
        {"two turns", R"(a="720")", 1.0, 1.0, 0.0, false},
        {"a colour text that names none", R"(fc="none")", 1.0, 1.0, 0.0, true},
        {"sizes are not kept in proportion", R"(kr="true" w="4" h="0.5")", 4.0, 0.5, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        auto page = ReadPageWithCanvas(
            document, "<canvas id=\"7\" " + c.attributes + ">" + kCanvasObject + "</canvas>");
        ASSERT_NE(page->canvasObject, nullptr);
        const CANVAS_SETTINGS& settings = page->canvasObject->canvasSettings;
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.angle, c.angle);
        // The element has the id 7 in each row, yet the settings keep 0: this attribute is not
        // taken over.
        EXPECT_EQ(settings.id, 0);
        CQZ_Color black{};
        black.model = COLOR_MODEL_RGB;
        black.SetRgb(0.0, 0.0, 0.0);
        // Black is expected just for the row whose colour text cannot be read. The other rows have
        // no fc, so they also show that the starting fill colour is not black.
        EXPECT_EQ(CQZ_Color(settings.fillColor).ToColorRef() == black.ToColorRef(), c.black);
    }
}

// A canvas object that stands behind a shape in the list is not picked up. The second read uses
// the list that works in the settings test, so there the version alone is the reason for the null.
TEST(MeskV456PageCanvas, OnlyACanvasObjectBecomesThePageCanvas) {
    PROJECT_DOCUMENT document;
    auto page = ReadPageWithCanvas(
        document, "<canvas><objects><shape id=\"2\"/><group_canvas id=\"3\"/></objects></canvas>");
    EXPECT_EQ(page->canvasObject, nullptr);
    auto four = ReadPageWithCanvas(document, "<canvas>" + kCanvasObject + "</canvas>", 4);
    EXPECT_EQ(four->canvasObject, nullptr);
}

TEST(MeskV456PageCanvas, RoundTrip) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        TempDir dir;
        LayerDocument source;
        auto canvas = std::make_unique<CQZ_MivoObjectCanvas>();
        CANVAS_SETTINGS settings;
        // The ampersand has to be escaped in the file and restored by the reader.
        settings.variantName.Assign(u"Tote & bag");
        settings.sizeName.Assign(u"Large");
        settings.x = 1.5;
        settings.width = 12.0;
        settings.height = 9.0;
        settings.angle = 15.0;
        settings.kind = CANVAS_KIND_FILL;
        settings.flipHorizontal = true;
        settings.useFillColor = false;
        settings.id = 7;
        // The settings go in before SetCanvas, because the move below leaves this pointer empty.
        canvas->ApplyCanvasSettings(settings);
        source.page->SetCanvas(std::move(canvas));
        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(version, source.document, read, dir);
        // For version 4 the text is checked as well as the page, which shows that its writer
        // leaves the canvas out and not merely that its reader skips it.
        EXPECT_EQ(text.find("<canvas ") != std::string::npos, version >= 5);
        ASSERT_EQ(read.pages.size(), 1u);
        CQZ_MivoObjectCanvas* back = read.pages[0]->canvasObject.get();
        if (version == 4) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        const CANVAS_SETTINGS& got = back->canvasSettings;
        EXPECT_EQ(got.variantName.ToWString(), u"Tote & bag");
        EXPECT_EQ(got.sizeName.ToWString(), u"Large");
        EXPECT_EQ(got.x, 1.5);
        EXPECT_EQ(got.width, 12.0);
        EXPECT_EQ(got.height, 9.0);
        EXPECT_EQ(got.angle, 15.0);
        EXPECT_EQ(got.kind, CANVAS_KIND_FILL);
        EXPECT_TRUE(got.flipHorizontal);
        EXPECT_FALSE(got.useFillColor);
        // Written from settings with the id 7, but read back as 0, in line with the settings test.
        EXPECT_EQ(got.id, 0);
    }
}

}  // namespace
