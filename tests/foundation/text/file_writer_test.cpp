#include <gtest/gtest.h>

#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/file_writer.h"
#include "foundation/text/of_stream.h"
#include "foundation/text/stream_number.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

CQZ_FilePath PathOf(const std::filesystem::path& p) {
    return CQZ_FilePath(p.u16string());
}

}  // namespace

TEST(HtmlWriter, EscapesEveryByteAsTheLibraryPagesExpect) {
    struct Case {
        const char16_t* text;
        const char* html;
    };
    const Case cases[] = {
        {u"a<b\n\"c\"", "a&lt;b<br>&quot;c&quot;"},
        {u"\r\n", "<br><br>"},
        {u"\u00e9", "&#xc3;&#xa9;"},
        {u"x&'y'>", "x&amp;&apos;y&apos;&gt;"},
        {u"", ""},
        {nullptr, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        CQZ_HtmlWriter writer;
        ASSERT_TRUE(writer.Open(PathOf(dir / "index.html"), nullptr, true));
        writer.WriteEscaped(c.text);
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(dir.read("index.html"), c.html);
    }
}

TEST(FileWriter, TextModeWritesCrLfAndNeverHalfReplacesAFile) {
    TempDir dir;
    const auto path = dir.write("report.txt", "old");
    CQZ_FileWriter writer;
    EXPECT_FALSE(writer.Open(PathOf(path), nullptr, false));
    EXPECT_EQ(dir.read("report.txt"), "old");

    ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
    writer.Stream() << "one\ntwo\n";
    writer.Stream().write("3\n4", 3);
    EXPECT_EQ(dir.read("report.txt"), "old");
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(dir.read("report.txt"), "one\r\ntwo\r\n3\r\n4");
    EXPECT_TRUE(writer.Close());

    ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
    writer.Stream() << "partial";
    writer.Stream().setstate(std::ios::badbit);
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(dir.read("report.txt"), "one\r\ntwo\r\n3\r\n4");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The plain stream: binary mode writes bytes unchanged; a bad path fails.
    CQZ_OFStream stream(65001);
    const std::u16string binary = (dir / "bin.txt").u16string();
    ASSERT_TRUE(stream.Open(binary.c_str(), std::ios::binary, 65001));
    stream << "a\nb";
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(dir.read("bin.txt"), "a\nb");
    const std::u16string missing = (dir / "no" / "such.txt").u16string();
    EXPECT_FALSE(stream.Open(missing.c_str(), std::ios::out, 65001));
    EXPECT_TRUE(stream.fail());
    stream << "ignored";
    EXPECT_EQ(stream.CodePage(), 65001);
}

TEST(StreamNumber, MatchesTheFilesExponentForm) {
    EXPECT_EQ(FormatStreamDouble(1e-5), "1e-005");
    EXPECT_EQ(FormatStreamDouble(1234567), "1.23457e+006");
    EXPECT_EQ(FormatStreamDouble(-1.5e-123), "-1.5e-123");
    EXPECT_EQ(FormatStreamDouble(999999.5), "1e+006");
    EXPECT_EQ(FormatStreamDouble(0.0001), "0.0001");
    EXPECT_EQ(FormatStreamDouble(-0.0), "-0");
}
