// The page view over the HTML engine's entries: the engine linked in (as
// every other test has it), the module built beside the program loaded in
// its place, and a module file that cannot be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winsys/virtual_keys.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "ui/browser/html_browser_view.h"
#include "ui/browser/html_module.h"
#include "view_drawing.h"

namespace {

std::vector<std::uint32_t> Pixels(cairo_surface_t* picture) {
    std::vector<std::uint32_t> pixels;
    const auto area = testing_support::AreaOf(picture);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(testing_support::PixelAt(picture, x, y) & 0xFFFFFF);
    return pixels;
}

int NonWhite(const std::vector<std::uint32_t>& pixels) {
    int count = 0;
    for (std::uint32_t p : pixels) count += p != 0xFFFFFF;
    return count;
}

// What a view shows of a page: its caption, refused loads and pixels.
struct Shown {
    bool opened = false;
    std::string caption;
    std::vector<std::string> refused;
    std::vector<std::uint32_t> pixels;
};

Shown Show(const std::string& page, int width, int height) {
    CQZ_HtmlBrowserView view;
    Shown shown;
    shown.opened = view.OpenLocalFile(page);
    shown.caption = view.Caption();
    shown.refused = view.RefusedLoads();
    cairo_surface_t* picture = DrawView(view, width, height);
    shown.pixels = Pixels(picture);
    cairo_surface_destroy(picture);
    return shown;
}

// Each test chooses its module file; the linked engine comes back after.
class HtmlModuleTest : public testing::Test {
protected:
    void TearDown() override { SetHtmlModuleFile(nullptr); }
};

// The module built beside the program shows a page exactly as the linked
// engine does: the same caption, refused loads and pixels, and the same
// links followed at a scrolled position.
TEST_F(HtmlModuleTest, TheBuiltModuleShowsPagesAsTheLinkedEngineDoes) {
    testing_support::TempDir dir;
    dir.write("outside.png", "");
    const std::string page = dir.write("help/index.html",
        "<html><head><title>Scrolled</title></head><body style='margin:0'>"
        "<div style='height:500px'><img src='../outside.png'>top</div>"
        "<a href='next.html' style='display:block;height:40px'>next</a>"
        "</body></html>").string();
    const std::string next = dir.write("help/next.html", "<p>next</p>").string();

    const HTML_MODULE* linked = GetHtmlModule(nullptr);
    ASSERT_NE(linked, nullptr);
    const Shown fromLinked = Show(Fixture("index.html"), 360, 420);
    const Shown scrolledLinked = Show(page, 200, 100);
    // A view that opened its page with the linked engine keeps it after
    // another module file is chosen.
    CQZ_HtmlBrowserView kept;
    ASSERT_TRUE(kept.OpenLocalFile(Fixture("index.html")));

    SetHtmlModuleFile(ZV_HTML_MODULE);
    std::string error;
    const HTML_MODULE* loaded = GetHtmlModule(&error);
    ASSERT_NE(loaded, nullptr) << error;
    ASSERT_NE(loaded, linked);
    const Shown fromModule = Show(Fixture("index.html"), 360, 420);
    EXPECT_TRUE(fromModule.opened);
    EXPECT_EQ(fromModule.caption, "Cutting help");
    EXPECT_EQ(fromModule.caption, fromLinked.caption);
    EXPECT_TRUE(fromModule.refused.empty());
    EXPECT_GT(NonWhite(fromModule.pixels), 1000);
    EXPECT_TRUE(fromModule.pixels == fromLinked.pixels);

    const Shown scrolledModule = Show(page, 200, 100);
    EXPECT_EQ(scrolledModule.caption, "Scrolled");
    // Asked for when loaded and again when measured.
    EXPECT_EQ(scrolledModule.refused, (std::vector<std::string>(2, "../outside.png")));
    EXPECT_EQ(scrolledModule.refused, scrolledLinked.refused);
    EXPECT_TRUE(scrolledModule.pixels == scrolledLinked.pixels);

    CQZ_HtmlBrowserView view;
    ASSERT_TRUE(view.OpenLocalFile(page));
    view.Resize(200, 100);
    view.ClickAt(10, 20);  // "top": no link
    EXPECT_EQ(view.CurrentPage(), page);
    EXPECT_TRUE(view.OnKeyDown(platform::VK_END));
    EXPECT_EQ(view.ScrollPosition(), 440);  // the page's 540 pixels less the view's 100
    view.ClickAt(10, 80);  // the link, 520 pixels down the page
    EXPECT_EQ(view.CurrentPage(), next);
    EXPECT_EQ(view.BackCount(), 1u);

    EXPECT_EQ(kept.Caption(), "Cutting help");
    cairo_surface_t* keptPicture = DrawView(kept, 360, 420);
    EXPECT_TRUE(Pixels(keptPicture) == fromLinked.pixels);
    cairo_surface_destroy(keptPicture);
}

// A module file that cannot be loaded, or lacks the entries, shows no page:
// the view stays white and answers false, says why once, and shows pages
// again once the engine is back.
TEST_F(HtmlModuleTest, WithoutAUsableModuleNoPageIsShownAndNothingFails) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent/zevadezode-html.so", "could not be loaded"},
        {"libm.so.6", "lacks its entries"},  // a library, but not the module
    };
    const std::string page = Fixture("index.html");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetHtmlModuleFile(c.file);
        testing::internal::CaptureStderr();
        std::string error;
        EXPECT_EQ(GetHtmlModule(&error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;

        CQZ_HtmlBrowserView view;
        EXPECT_FALSE(view.OpenLocalFile(page));
        EXPECT_FALSE(view.Navigate("file://" + page));
        EXPECT_EQ(view.CurrentPage(), page);
        EXPECT_EQ(view.BackCount(), 1u);
        EXPECT_EQ(view.Caption(), "");
        EXPECT_TRUE(view.RefusedLoads().empty());
        view.ClickAt(20, 20);
        EXPECT_TRUE(view.OnKeyDown(platform::VK_END));
        EXPECT_EQ(view.ScrollPosition(), 0);
        cairo_surface_t* picture = DrawView(view, 120, 80);
        EXPECT_EQ(NonWhite(Pixels(picture)), 0);
        cairo_surface_destroy(picture);
        EXPECT_TRUE(view.GoBack());
        EXPECT_FALSE(view.Refresh());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, error + "\n");  // once, however often it was asked for

        SetHtmlModuleFile(nullptr);
        EXPECT_TRUE(view.Refresh());
        EXPECT_EQ(view.Caption(), "Cutting help");
    }
}

}  // namespace
