// The help browser's stand-in: the text a page shows and its history.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "ui/browser/web_browser_control.h"

namespace {

// Title, style, script and comments add no text, runs of blanks shrink to one space, and the
// heading and paragraph are parted by CR LF. Unknown references and a bare "&" stay as typed.
// Number 1114112 is 0x110000, one past the last code point, and 55296 is 0xD800, a lone surrogate;
// both become U+FFFD.
TEST(WebBrowserControlTest, PageTextLeavesOutMarkupAndDecodesReferences) {
    struct CASE {
        const char* html;
        const char16_t* text;
    };
    const CASE cases[] = {
        {"<html><head><title>T</title><style>p{}</style></head><body><h1>Tiling</h1>"
         "<p>One   two\nthree</p></body></html>",
         u"Tiling\r\nOne two three"},
        {"<p>A &amp; B &lt;C&gt; &#65;&#x42; &bogus; &</p>", u"A & B <C> AB &bogus; &"},
        {"<p>x<!-- hidden <p> --><script>alert(1)</script>y</p>", u"xy"},
        {"<p>unterminated <b", u"unterminated"},
        {"<p>&#1114112; &#55296;</p>", u"\uFFFD \uFFFD"},
        {"", u""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlPageText(c.html), c.text);
    }
}

TEST(WebBrowserControlTest, HistoryGoesBackAndForwardAndUnreadablePagesShowNothing) {
    testing_support::TempDir folder;
    folder.write("a.html", "<p>first</p>");
    folder.write("b.html", "<p>second</p>");
    CQZ_WebBrowserControl browser;
    CQZ_FilePath a, b, missing;
    a.SetPathUtf8((folder / "a.html").string());
    b.SetPathUtf8((folder / "b.html").string());
    missing.SetPathUtf8((folder / "missing.html").string());
    // Nothing has been opened yet, so there is no page to go back to.
    EXPECT_FALSE(browser.GoBack());
    browser.OpenLocalFileInBrowser(a);
    browser.OpenLocalFileInBrowser(b);
    EXPECT_EQ(browser.GetShownText(), u"second");
    EXPECT_TRUE(browser.GoBack());
    EXPECT_EQ(browser.GetShownText(), u"first");
    // The history is a, b with a shown: a further step back fails and leaves the place unchanged,
    // so the step forward to b still works.
    EXPECT_FALSE(browser.GoBack());
    EXPECT_TRUE(browser.GoForward());
    EXPECT_FALSE(browser.GoForward());
    browser.OpenLocalFileInBrowser(missing);
    // A page that cannot be read still becomes the shown page; just its text is empty.
    EXPECT_EQ(browser.GetShownPage().GetPath(), missing.GetPath());
    EXPECT_TRUE(browser.GetShownText().empty());
    // A folder is no page.
    CQZ_FilePath dir;
    dir.SetPathUtf8(folder.path().string());
    browser.OpenLocalFileInBrowser(dir);
    EXPECT_TRUE(browser.GetShownText().empty());
}

}  // namespace
