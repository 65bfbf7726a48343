// Links of local pages: what stays in the browser, what goes to the
// desktop and what is refused; pictures only from the page's folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "ui/browser/page_address.h"

namespace {

using browser::LinkKind;

// Runs one table of hrefs against the page /help/cut/index.html and checks both the kind and the
// target. For a local link the target is a plain path with fragment and query dropped and escapes
// decoded: "sub/b%20c.html?x=1" gives "/help/cut/sub/b c.html". A desktop link keeps its query and
// letter case and loses just the blanks around it. Same-page and refused links carry an empty
// target.
TEST(PageAddress, LinksResolveAgainstThePage) {
    struct Case {
        const char* href;
        LinkKind kind;
        const char* target;
    };
    const Case cases[] = {
        {"page2.html", LinkKind::Local, "/help/cut/page2.html"},
        {"../other/a.html#part", LinkKind::Local, "/help/other/a.html"},
        {"sub/b%20c.html?x=1", LinkKind::Local, "/help/cut/sub/b c.html"},
        {"/abs/page.html", LinkKind::Local, "/abs/page.html"},
        {"file:///srv/x.html", LinkKind::Local, "/srv/x.html"},
        {"https://example.org/a?b=1", LinkKind::Desktop, "https://example.org/a?b=1"},
        {"  HTTP://example.org/  ", LinkKind::Desktop, "HTTP://example.org/"},
        {"mailto:help@example.org", LinkKind::Desktop, "mailto:help@example.org"},
        {"#section", LinkKind::SamePage, ""},
        {"javascript:alert(1)", LinkKind::Refused, ""},
        {"ftp://example.org/f", LinkKind::Refused, ""},
        {"//example.org/page", LinkKind::Refused, ""},
        {"file://otherhost/x.html", LinkKind::Refused, ""},
        {"", LinkKind::Refused, ""},
    };
    for (const Case& c : cases) {
        const browser::ResolvedLink link = browser::ResolveLink("/help/cut/index.html", c.href);
        EXPECT_EQ(link.kind, c.kind) << c.href;
        EXPECT_EQ(link.target, c.target) << c.href;
    }
}

// A host is accepted when it is empty or localhost; any other host, a relative path, an escaped
// zero byte or another scheme gives an empty path.
TEST(PageAddress, LocalAddressesGiveTheirPath) {
    struct Case {
        const char* address;
        const char* path;
    };
    const Case cases[] = {
        {"file:\\\\/home/u/Instructions/index.html", "/home/u/Instructions/index.html"},
        {"file:///home/u/a%20b.html", "/home/u/a b.html"},
        {"FILE://localhost/x/y.html#top", "/x/y.html"},
        {"/plain/path.html", "/plain/path.html"},
        {"file:relative.html", ""},
        {"file://host/x.html", ""},
        {"file:///a%00b.html", ""},
        {"https://example.org/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(browser::LocalPathOfAddress(c.address), c.path) << c.address;
    EXPECT_EQ(browser::FileAddressOf("/a b/c#d.html"), "file:///a%20b/c%23d.html");
    // The way back must return the same path, so the "#" and the lone "%" both have to be escaped:
    // left as they are, the first would start a fragment and the second an escape.
    EXPECT_EQ(browser::LocalPathOfAddress(browser::FileAddressOf("/a b/c#d%.html")),
              "/a b/c#d%.html");
}

TEST(PageAddress, OnlyFilesBelowThePageFolderAreInside) {
    testing_support::TempDir dir;
    const std::string folder = (dir / "page").string();
    dir.write("page/pic.png", "x");
    dir.write("secret.txt", "x");
    // The link's name lies in the page folder but its target lies beside it, so comparing path
    // text alone would wrongly accept it.
    std::filesystem::create_symlink(dir / "secret.txt", dir / "page" / "link.png");
    EXPECT_TRUE(browser::IsInsideFolder(folder + "/pic.png", folder));
    // The file need not exist to count as inside.
    EXPECT_TRUE(browser::IsInsideFolder(folder + "/deeper/missing.png", folder));
    EXPECT_FALSE(browser::IsInsideFolder(folder + "/../secret.txt", folder));
    EXPECT_FALSE(browser::IsInsideFolder(folder + "/link.png", folder));
    EXPECT_FALSE(browser::IsInsideFolder(folder, folder));
    // "pagex" begins with the folder's text but is a sibling, so the match has to end at a path
    // separator.
    EXPECT_FALSE(browser::IsInsideFolder(folder + "x/pic.png", folder));
}

}  // namespace
