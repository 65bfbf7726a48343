// The "spool_data" element: written from the document and the installed
// spool source, read back from small files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/base/mesk.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// A spool source with fixed answers that records which document it was
// asked about.
class RecordingSpoolSource : public CQZ_SpoolDataSource {
public:
    CQZ_String GetSpoolApplication(const PROJECT_DOCUMENT& document) override {
        asked = &document;
        return CQZ_String(u"Cut & \"Go\"");
    }
    bool IsDirectCut(const PROJECT_DOCUMENT&) override { return true; }
    // The struct's order (left, right, top, bottom) differs from the order of the written
    // attributes (l, t, r, b), and the four values all differ, so a swapped pair shows up in the
    // expected text. With marks off, margins stay untouched and false tells the writer to leave
    // the attributes out.
    bool GetDirectCutMarks(const PROJECT_DOCUMENT&, CUTTER_MARGINS& margins) override {
        if (!marks) return false;
        margins = CUTTER_MARGINS{0.1, 0.5, 0.25, 1.0 / 3.0};  // left, right, top, bottom
        return true;
    }
    CQZ_String GetPrimaryCutterName() override { return CQZ_String(u"Cutter <1>"); }
    CQZ_String GetPrimaryCutterModelName() override { return CQZ_String(u"M\u00e9"); }

    bool marks = true;
    const PROJECT_DOCUMENT* asked = nullptr;
};

// Installs a source for the length of a scope. The pointer is not owned: declare this after the
// source, as the tests do, so that it is destroyed first and the global is cleared while the
// source still exists.
class InstalledSpoolSource {
public:
    explicit InstalledSpoolSource(CQZ_SpoolDataSource* source) { SetSpoolDataSource(source); }
    ~InstalledSpoolSource() { SetSpoolDataSource(nullptr); }
};

// Writes one element to a file of its own and returns the file's text. Calls in the same directory
// reuse the name, and the tests expect just the latest element back. The XML header is turned off
// so that the text begins with the element and can be embedded in another file.
std::string WriteSpool(PROJECT_DOCUMENT* document, const TempDir& dir) {
    CQZ_MivoMeskXmlWriter writer;
    XML_WRITE_OPTIONS options;
    options.header = 0;
    EXPECT_TRUE(writer.Open(PathOf(dir / "spool.xml"), &options, true));
    CQZ_MivoMesk mesk;
    mesk.WriteSpoolData(document, writer);
    EXPECT_TRUE(writer.Close());
    return dir.read("spool.xml");
}

TEST(SpoolData, WritesDocumentAndCutterInOrder) {
    TempDir dir;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    // The element's name is taken from the page, not from the document; the ampersand checks that
    // it is escaped on the way out.
    document.pages.front()->name.Assign(u"Front & back");

    // Without a source: empty names, no direct cut, no marks.
    EXPECT_EQ(WriteSpool(&document, dir),
              "<spool_data name=\"Front &amp; back\" app=\"\" directcut=\"false\" "
              "regmark=\"false\" cutter=\"\" model=\"\" />\n\n");

    RecordingSpoolSource source;
    InstalledSpoolSource installed(&source);
    // The same document as before, so the differences come from the source alone. Successful marks
    // bring in four margin attributes and turn regmark to "true"; 1.0 / 3.0 is written at full
    // double precision.
    EXPECT_EQ(WriteSpool(&document, dir),
              "<spool_data name=\"Front &amp; back\" app=\"Cut &amp; &quot;Go&quot;\" "
              "directcut=\"true\" directcut_regmark_l=\"0.1\" directcut_regmark_t=\"0.25\" "
              "directcut_regmark_r=\"0.5\" directcut_regmark_b=\"0.3333333333333333\" "
              "regmark=\"true\" cutter=\"Cutter &lt;1&gt;\" model=\"M\xc3\xa9\" />\n\n");
    EXPECT_EQ(source.asked, &document);

    // Direct cut stays on while the marks fail: the margins disappear and regmark falls back to
    // "false". The document has no pages, which must give an empty name and not a failure.
    source.marks = false;
    PROJECT_DOCUMENT empty;
    EXPECT_EQ(WriteSpool(&empty, dir),
              "<spool_data name=\"\" app=\"Cut &amp; &quot;Go&quot;\" directcut=\"true\" "
              "regmark=\"false\" cutter=\"Cutter &lt;1&gt;\" model=\"M\xc3\xa9\" />\n\n");
}

TEST(SpoolData, WrittenElementReadsBack) {
    TempDir dir;
    RecordingSpoolSource source;
    InstalledSpoolSource installed(&source);
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.pages.front()->name.Assign(u"Page");
    // The string includes the newlines after the element; inside the wrapper below they are mere
    // white space between tags.
    const std::string element = WriteSpool(&document, dir);
    const CQZ_FilePath path =
        PathOf(dir.write("job.spl5", "<xml><vandrel>" + element + "</vandrel></xml>"));
    SPOOL_INFO info;
    CQZ_MivoMesk mesk;
    ASSERT_TRUE(mesk.ReadSpoolData(path, info));
    EXPECT_EQ(info.name.ToWString(), u"Page");
    EXPECT_EQ(info.app.ToWString(), u"Cut & \"Go\"");
    EXPECT_EQ(info.cutter.ToWString(), u"Cutter <1>");
    EXPECT_EQ(info.model.ToWString(), u"M\u00e9");
    EXPECT_TRUE(info.regmark);
    EXPECT_TRUE(info.directcut);
    EXPECT_TRUE(info.directCutMarks);
    // Margins come back at single precision.
    EXPECT_EQ(info.marginLeft, static_cast<double>(0.1f));
    EXPECT_NE(info.marginLeft, 0.1);
    // 0.25 is a power of two and survives single precision exactly, so it needs no cast, unlike
    // 0.1 and 1/3.
    EXPECT_EQ(info.marginTop, 0.25);
    EXPECT_EQ(info.marginBottom, static_cast<double>(static_cast<float>(1.0 / 3.0)));
}

TEST(SpoolData, ReadingStopsAtWhatIsMissing) {
    struct Case {
        const char* name;
        const char* element;
        bool result;
        const char16_t* app;  // what the info's app holds afterwards ("old" before)
        bool directcut, marks;
        double left, right;  // -1 before
    };
    // The cases pin the reading order. Without app the read fails and the old text stays. Once all
    // four texts are there the read succeeds, whatever the margins do. A bad left margin also
    // keeps the valid right one ("2") from being stored, so right stays -1. The marks flag needs
    // all four margins and direct cut: four good margins with directcut="no" are stored, yet marks
    // stays false. "1.5e-001" is the old number form and lands as 0.15f.
    const Case cases[] = {
        {"no app", "<spool_data name=\"n\" cutter=\"c\" model=\"m\"/>", false, u"old", false, false,
         -1, -1},
        {"all texts, no margins", "<spool_data name=\"n\" cutter=\"c\" model=\"m\" app=\"a\"/>",
         true, u"a", false, false, -1, -1},
        {"left and right only",
         "<spool_data name=\"\" cutter=\"\" model=\"\" app=\"\" directcut=\"TRUE\" "
         "directcut_regmark_l=\"1.5e-001\" directcut_regmark_r=\"2\"/>",
         true, u"", true, false, static_cast<double>(0.15f), 2},
        {"all four without direct cut",
         "<spool_data name=\"\" cutter=\"\" model=\"\" app=\"\" directcut=\"no\" "
         "directcut_regmark_l=\"1\" directcut_regmark_r=\"2\" directcut_regmark_t=\"3\" "
         "directcut_regmark_b=\"4\"/>",
         true, u"", false, false, 1, 2},
        {"a margin that is no number ends the margins",
         "<spool_data name=\"\" cutter=\"\" model=\"\" app=\"\" directcut=\"true\" "
         "directcut_regmark_l=\"one\" directcut_regmark_r=\"2\"/>",
         true, u"", true, false, -1, -1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_FilePath path =
            PathOf(dir.write("s.spl6", std::string("<xml><other/>") + c.element + "</xml>"));
        SPOOL_INFO info;
        info.app.Assign(u"old");
        // Presets no case has in its file, so a margin that was never stored can be told from one
        // that was read.
        info.marginLeft = info.marginRight = -1;
        CQZ_MivoMesk mesk;
        EXPECT_EQ(mesk.ReadSpoolData(path, info), c.result);
        EXPECT_EQ(info.app.ToWString(), c.app);
        EXPECT_EQ(info.directcut, c.directcut);
        EXPECT_EQ(info.directCutMarks, c.marks);
        EXPECT_EQ(info.marginLeft, c.left);
        EXPECT_EQ(info.marginRight, c.right);
    }
    SPOOL_INFO info;
    CQZ_MivoMesk mesk;
    // Three ways to fail: a readable file without the element, a file that does not exist, and XML
    // that breaks off inside the tag.
    EXPECT_FALSE(
        mesk.ReadSpoolData(PathOf(dir.write("none.mesk5", "<xml><vandrel/></xml>")), info));
    EXPECT_FALSE(mesk.ReadSpoolData(PathOf(dir / "missing.spl5"), info));
    EXPECT_FALSE(mesk.ReadSpoolData(PathOf(dir.write("bad.spl5", "<xml><spool_data")), info));
}

TEST(SpoolData, RegmarkIsExactlyTrue) {
    TempDir dir;
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it are then converted to that type. Unlike directcut, for which "TRUE"
    // counts as true in the test above, regmark is matched by letter case.
    for (const auto& [value, expected] : {std::pair{"true", true}, {"TRUE", false}, {"1", false}}) {
        SCOPED_TRACE(value);
        // Here the element is the root of the file, while the tests above put it one or two levels
        // down; the reader has to find it at each depth.
        const CQZ_FilePath path =
            PathOf(dir.write("r.spl5", std::string("<spool_data regmark=\"") + value +
                                           "\" name=\"\" cutter=\"\" model=\"\" app=\"\"/>"));
        SPOOL_INFO info;
        CQZ_MivoMesk mesk;
        EXPECT_TRUE(mesk.ReadSpoolData(path, info));
        EXPECT_EQ(info.regmark, expected);
    }
}

}  // namespace
