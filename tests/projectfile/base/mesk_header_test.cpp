// The header check of project files and the repair of an old edition's
// malformed second line, on small files the tests write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "projectfile/base/mesk.h"
#include "support/file_path_of.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// This opens an ordinary element named xml, not an XML declaration, so the files have to close it
// at their end. It ends in a line break, which puts whatever follows on the second line.
constexpr char kWrapper[] = "<xml version=\"1.0\" encoding=\"UTF-8\">\n";

// Runs ParseHeader over a table of files. The starting values 7, 8 and 9 show which fields were
// left alone: a root with only a minor version of 4 ends as 7, 4, 9. The product code depends on
// the major version as well as the product name, in whichever order the two attributes come.
TEST(MeskHeader, RootAttributesGiveVersionsAndProductCode) {
    struct Case {
        const char* name;
        std::string file;
        bool accepted;
        int major, minor, product;  // the fields start as 7, 8 and 9
    };
    // The wrapper's 37 bytes, the comment marks and these spaces put the root at offset 644, in
    // the third chunk, so parsing has to carry on across chunk borders.
    const std::string padding(600, ' ');  // the root beyond the first 256-byte chunk
    const Case cases[] = {
        {"version 1 writer",
         std::string(kWrapper) +
             "<vandrel version_major=\"1\" version_minor=\"31\" product=\"zevadezode\">\n"
             "</vandrel>\n</xml>\n",
         true, 1, 31, 2698},
        {"version 2 then product",
         std::string(kWrapper) +
             "<vandrel version_major=\"2\" product=\"duvador\"></vandrel></xml>",
         true, 2, 8, 1944},
        {"product then version 3",
         std::string(kWrapper) +
             "<vandrel product=\"ruruzir\" version_major=\"3\"></vandrel></xml>",
         true, 3, 8, 2898},
        {"old edition",
         std::string(kWrapper) +
             "<vandrel version_major=\"1\" version_minor=\"0\" product=\"ostra\"></vandrel></xml>",
         true, 1, 0, 1848},
        {"unknown numbers keep the code",
         std::string(kWrapper) +
             "<vandrel version_major=\"12\" product=\"OSTRA\" x=\"1\"></vandrel></xml>",
         true, 12, 8, 9},
        {"no attributes", std::string(kWrapper) + "<vandrel></vandrel></xml>", true, 7, 8, 9},
        {"root past the first chunk",
         std::string(kWrapper) + "<!--" + padding + "-->" +
             "<vandrel version_minor=\"4\"></vandrel></xml>",
         true, 7, 4, 9},
        {"no root at all", std::string(kWrapper) + "<other a=\"1\"/></xml>", false, 7, 8, 9},
        {"root named in other case", "<VANDREL version_major=\"1\"/>", false, 7, 8, 9},
        {"parse error before the root", "<xml><a></b><vandrel/></xml>", false, 7, 8, 9},
        {"empty file", "", false, 7, 8, 9},
        {"not XML", std::string("\x89PNG\r\n\x1a\n", 8), false, 7, 8, 9},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_FilePath path = PathOf(dir.write("header.mesk3", c.file));
        // A new object for each file keeps the result of one case from passing for that of the
        // next.
        CQZ_MivoMesk mesk;
        mesk.headerVersionMajor = 7;
        mesk.headerVersionMinor = 8;
        mesk.productCode = 9;
        EXPECT_EQ(mesk.ParseHeader(path), c.accepted);
        // The stored flag has to agree with the returned answer, for refused files too.
        EXPECT_EQ(mesk.headerAccepted, c.accepted);
        EXPECT_EQ(mesk.headerVersionMajor, c.major);
        EXPECT_EQ(mesk.headerVersionMinor, c.minor);
        EXPECT_EQ(mesk.productCode, c.product);
    }
}

TEST(MeskHeader, StopsReadingOnceTheRootIsSeen) {
    // Everything after the root's start tag may be damaged: the check reads
    // no further than the chunk that holds the root.
    TempDir dir;
    // The root's start tag ends at byte 64, while the mismatched end tag only begins at 1088, far
    // beyond the first chunk of 256 bytes. A check that read the whole file would meet the parse
    // error.
    std::string file = std::string(kWrapper) + "<vandrel version_major=\"2\">";
    file += std::string(1024, 'x') + "</broken><<<";
    CQZ_MivoMesk mesk;
    EXPECT_TRUE(mesk.ParseHeader(PathOf(dir.write("long.mesk3", file))));
    // The major version alone is enough to set a code here, and a different one from the 1944 that
    // version 2 gets with the product duvador.
    EXPECT_EQ(mesk.productCode, 2798);
}

TEST(MeskHeader, RefusesWhatIsNotARegularFile) {
    CQZ_MivoMesk mesk;
    // An empty path and a missing file are refused by the return value alone.
    EXPECT_FALSE(mesk.ParseHeader(CQZ_FilePath()));
    EXPECT_FALSE(mesk.ParseHeader(CQZ_FilePath(u"/nonexistent/x.mesk3")));
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_MivoMesk special;
        CQZ_FilePath file;
        file.SetPathUtf8(path);
        return special.ParseHeader(file);
    });
}

TEST(MeskHeader, RepairMendsTheOldEditionsSecondLine) {
    TempDir dir;
    const std::string rest = "<project_notes title=\"a\" />\n</vandrel>\n</xml>\n";
    // The second line ends in a doubled quotation mark and has no minor version; the lines in rest
    // are well formed.
    const std::string old = std::string("<xml version=\"1.0\" encoding=\"UTF-8\">\n") +
                            "<vandrel version_major=\"1\" product=\"ostra\"\">\n" + rest;
    const CQZ_FilePath path = PathOf(dir.write("old.mesk", old));
    CQZ_MivoMesk mesk;
    EXPECT_FALSE(mesk.ParseHeader(path));  // the doubled quotation mark is a parse error
    ASSERT_TRUE(mesk.RewriteOldHeader(path));
    // The repair writes both opening lines anew: the encoding is dropped from the first, and the
    // second gains a minor version of 0 and loses the extra mark. Everything from the third line
    // on must come through unchanged.
    EXPECT_EQ(dir.read("old.mesk"),
              "<xml version=\"1.0\">\n"
              "<vandrel version_major=\"1\" version_minor=\"0\" product=\"ostra\">\n" +
                  rest);
    // Parsing with a fresh object shows that the mended file itself is accepted, with no help from
    // the state of the failed attempt.
    CQZ_MivoMesk again;
    EXPECT_TRUE(again.ParseHeader(path));
    EXPECT_EQ(again.productCode, 1848);
    // The file was replaced whole: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(MeskHeader, RepairLeavesOtherFilesAlone) {
    struct Case {
        const char* name;
        std::string file;
    };
    // The doubled mark is mended on the second line only: on the first or third line it is left
    // alone, and so is one on the second line when the first runs to 600 characters.
    const Case cases[] = {
        {"single closing quotation mark",
         std::string(kWrapper) + "<vandrel product=\"ostra\">\n</vandrel>\n</xml>\n"},
        {"one line only", "<vandrel product=\"ostra\"\">"},
        {"no second line", std::string(kWrapper)},
        {"fault on the third line", std::string(kWrapper) + "<vandrel>\n\"ostra\"\"\n"},
        {"first line too long", std::string(600, ' ') + "\n<vandrel product=\"ostra\"\">\n"},
        {"empty", ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_FilePath path = PathOf(dir.write("keep.mesk", c.file));
        CQZ_MivoMesk mesk;
        EXPECT_FALSE(mesk.RewriteOldHeader(path));
        // A refused repair must leave the contents exactly as they were, so the whole text is
        // compared.
        EXPECT_EQ(dir.read("keep.mesk"), c.file);
    }
    CQZ_MivoMesk mesk;
    EXPECT_FALSE(mesk.RewriteOldHeader(CQZ_FilePath()));
    EXPECT_FALSE(mesk.RewriteOldHeader(PathOf(dir / "missing.mesk")));
}

}  // namespace
