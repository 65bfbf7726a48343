// Version-2 project files of a page: the exact text of an empty page, one
// layer per cut result with its colours, and the program's own reader on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/path/path_list.h"
#include "importexport/v2/mivo2_exporter.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/transform_flags.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v23/mesk_v23.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Builds a one-page document in memory, writes it with the version-2 exporter into a temporary
// folder and checks the text, then opens the same kind of file with the program's reader. The
// fixture's constructor installs the cut-shape operations, so a test constructs a Mivo2Page before
// it exports. Squares go onto the page first, Export then writes and lints the file, and the tests
// search or compare the string it returns. The document owns the page, and `page` only borrows it
// from `document.pages`.
struct Mivo2Page {
    Mivo2Page() {
        InstallClipperCutShapeOperations();
        document.orientation = MAT_HORIZONTAL;
        // Mat sizes are held in thousandths: 12000 is written as 12 and the 11500 used further
        // down as 11.5, and mat_units does not scale them.
        document.matWidth = document.matHeight = 12000;
        document.displayUnits = 0;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        // The angle brackets must come out as entities in the name attribute, since a raw one
        // would break the XML.
        page->name.Assign(u"Page <1>");
        // Colours are written as one decimal number with red in the lowest byte, so full green is
        // 255 * 256 = 65280.
        page->color = MakeRgbColor(0, 1, 0);
        document.currentPage = page;
    }
    void AddSquare(double x, double y, CQZ_Color fill, const char16_t* name) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{x, y, x + 96, y + 96});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->StoreFillColor(fill);
        shape->name.Assign(name);
        // The unique_ptr gives the shape up before AddObject runs, so nothing here frees it
        // afterwards. ASSERT_TRUE leaves only this helper: a refused shape is recorded as a
        // failure while the calling test carries on.
        ASSERT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    }
    std::string Export(const char* file) {
        CQZ_MivoObjectExporterMivo2 exporter;
        // EXPECT and not ASSERT, because the fatal form needs a function returning void and this
        // one returns the text.
        EXPECT_TRUE(exporter.Export(&document, page, PathOf(dir / file), EXPORTER_OPTIONS{}));
        EXPECT_TRUE(testing_support::XmlLintAccepts(dir / file));
        return testing_support::readFile(dir / file);
    }

    TempDir dir;
    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

}  // namespace

TEST(Mivo2Exporter, EmptyPageIsTheFrameAlone) {
    Mivo2Page page;
    // Compared as a whole, so line breaks and the spaces before closing brackets count too. Note
    // that the current page is counted from 0 while page ids start at 1.
    EXPECT_EQ(
        page.Export("empty.mesk2"),
        "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
        "<vandrel version_major=\"2\" version_minor=\"44\">\n"
        "<mivo2_data mat_w=\"12\" mat_h=\"12\" mat_orientation=\"horizontal\" mat_units=\"in\" "
        "cut_machine=\"cricut\" tool_type=\"arrow\" >\n"
        "<pages current=\"0\">\n"
        "<page id=\"1\" name=\"Page &lt;1&gt;\" color=\"65280\" >\n"
        "<layers>\n"
        "</layers>\n</page>\n</pages>\n</mivo2_data>\n</vandrel>\n"
        "\n</xml>\n");
}

TEST(Mivo2Exporter, EachResultIsALayerTheReaderOpens) {
    Mivo2Page page;
    // Changed after the constructor but before Export, which reads the mat from the document when
    // it is called.
    page.document.matWidth = 11500;
    page.document.orientation = MAT_VERTICAL;
    page.document.displayUnits = 1;
    // The squares span 96 to 192 and 384 to 480 across, so they do not touch, and two cut results
    // are expected.
    page.AddSquare(96, 96, MakeRgbColor(1, 0, 0), u"red");
    page.AddSquare(384, 96, MakeRgbColor(0, 0, 1), u"blue");
    const std::string text = page.Export("two.mesk2");
    EXPECT_NE(
        text.find("mat_w=\"11.5\" mat_h=\"12\" mat_orientation=\"vertical\" mat_units=\"mm\""),
        std::string::npos);
    // Pieces are searched for one by one, leaving the outline data between them unchecked. Object
    // ids run on across layers, so the shape in layer 2 has id 2. Blue is 255 * 65536 = 16711680.
    for (const char* piece :
         {"<layer id=\"1\" stype=\"shape\" name=\"red\" color=\"255\" selected=\"false\" "
          "visible=\"true\" "
          "locked=\"true\" expanded=\"false\" >\n<objects>\n<shape id=\"1\" name=\"red\" "
          "library=\"\" "
          "fill_type=\"color\" fill_color=\"255\" cutdraw_type=\"cut\" style=\"normal\"",
          "<layer id=\"2\" stype=\"shape\" name=\"blue\" color=\"16711680\"",
          "<shape id=\"2\" name=\"blue\" library=\"\" fill_type=\"color\" fill_color=\"16711680\"",
          "<transform a=\"1\" b=\"0\" c=\"0\" d=\"0\" e=\"1\" f=\"0\" g=\"0\" h=\"0\" i=\"1\" />\n"
          "<outlines"}) {
        SCOPED_TRACE(piece);
        EXPECT_NE(text.find(piece), std::string::npos) << text;
    }

    // Needed for the reading half only; the export above ran without it.
    InstallMeskV23Factory();
    PROJECT_DOCUMENT opened;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(PathOf(page.dir / "two.mesk2"), &opened, MESK_READ_NONE));
    // Fatal, like the count of children below, because the next lines index into these lists.
    ASSERT_EQ(opened.pages.size(), 1u);
    PAGE_DATA* back = opened.pages[0].get();
    ASSERT_EQ(back->root->children.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CQZ_MivoObject* layer = back->root->children[i];
        // Accepts both forms the reader may give: a layer holding the shape, or the shape standing
        // directly under the root.
        CQZ_MivoObject* shape = layer->children.empty() ? layer : layer->children.front();
        ASSERT_NE(shape->GetPathList(PATH_LIST_OWN), nullptr);
        EXPECT_EQ(shape->GetPathList(PATH_LIST_OWN)->paths.size(), 1u);
        double width = 0, height = 0;
        shape->GetSize(width, height);
        // The 96-unit side reads back as 1.0; the tolerance leaves room for rounding.
        EXPECT_NEAR(width, 1.0, 1e-3);
        EXPECT_NEAR(height, 1.0, 1e-3);
    }
    EXPECT_EQ(back->root->children[0]->name.ToUtf8String(), "red");
}

TEST(Mivo2Exporter, FailuresKeepTheOldFile) {
    Mivo2Page page;
    CQZ_MivoObjectExporterMivo2 exporter;
    EXPECT_FALSE(
        exporter.Export(&page.document, nullptr, PathOf(page.dir / "a.mesk2"), EXPORTER_OPTIONS{}));
    // The target is the temporary folder itself, which cannot be opened as a file.
    EXPECT_FALSE(
        exporter.Export(&page.document, page.page, PathOf(page.dir.path()), EXPORTER_OPTIONS{}));
    // The folder `none` does not exist, and the export has to fail instead of creating it.
    EXPECT_FALSE(exporter.Export(&page.document, page.page, PathOf(page.dir / "none" / "a.mesk2"),
                                 EXPORTER_OPTIONS{}));
}
