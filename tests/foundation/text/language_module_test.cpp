#include <gtest/gtest.h>

#include "foundation/files/file_path.h"
#include "foundation/text/language_module.h"
#include "foundation/text/wide_string.h"
#include "platform/text/utf.h"
#include "support/temp_dir.h"

namespace {

CQZ_FilePath P(const std::filesystem::path& p) {
    return CQZ_FilePath(platform::Utf8ToUtf16(p.string()));
}

std::u16string Text(std::uint32_t id) {
    CQZ_String s;
    return s.LoadResource(id) ? s.ToWString() : u"<none>";
}

}  // namespace

TEST(LanguageModule, BundleFirstThenBuiltIn) {
    testing_support::TempDir dir;
    const auto bundle = dir.write("Lang/de.xml",
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<resources><stringtable>\n"
                                  "  <string id=\"133\">Fehler</string>\n"
                                  "  <string id=\"143\"></string>\n"
                                  "  <string id=\"60000\">Nur im Paket</string>\n"
                                  "</stringtable></resources>\n");
    ASSERT_TRUE(UnloadLanguageModule());
    EXPECT_EQ(Text(133), u"Error");  // built in
    EXPECT_EQ(Text(60000), u"<none>");

    ASSERT_TRUE(LoadLanguageModule(P(bundle)));
    EXPECT_EQ(Text(133), u"Fehler");
    EXPECT_EQ(Text(60000), u"Nur im Paket");
    EXPECT_EQ(Text(143), u"Save Changes");                  // an empty translation falls back
    EXPECT_EQ(Text(144), u"Save changes before closing?");  // not translated

    // A bundle that cannot be read keeps the module in use.
    const auto broken =
        dir.write("Lang/xx.xml", "<resources><stringtable><string id=\"133\">Kaputt");
    EXPECT_FALSE(LoadLanguageModule(P(broken)));
    EXPECT_FALSE(LoadLanguageModule(P(dir / "Lang" / "missing.xml")));
    EXPECT_FALSE(LoadLanguageModule(CQZ_FilePath()));
    EXPECT_EQ(Text(133), u"Fehler");

    EXPECT_TRUE(UnloadLanguageModule());
    EXPECT_EQ(GetLanguageModule(), nullptr);
    EXPECT_EQ(Text(133), u"Error");
    EXPECT_TRUE(UnloadLanguageModule());  // nothing loaded: still true
}
