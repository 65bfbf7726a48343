// FCM files written from a page: one piece per top-level object, paths in
// hundredths of a millimetre about the piece centre, and what is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fcm_bytes.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/fcm/fcm_exporter.h"
#include "importexport/fcm/fcm_file.h"
#include "importexport/fcm/fcm_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// The arguments are inches and the outline is in internal units, 96 to the inch.
std::unique_ptr<CQZ_MivoObjectShape> InchRectShape(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct FcmPage {
    FcmPage() {
        InstallClipperCutShapeOperations();
        document.orientation = MAT_HORIZONTAL;
        // The mat size is in thousandths of an inch and the cut area in inches, so 12000 and 12.0
        // are the same length.
        document.matWidth = document.matHeight = 12000;
        document.cutAreaLeft = document.cutAreaTop = 0.0;
        document.cutAreaRight = document.cutAreaBottom = 12.0;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        // The document owns the page; this is a plain pointer into it for the tests to use.
        page = document.pages.back().get();
        document.currentPage = page;
    }
    void Add(CQZ_MivoObject* object) {
        EXPECT_TRUE(page->AddObject(object, ADD_OBJECT_NONE, nullptr));
    }

    TempDir dir;
    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

}  // namespace

// Writes a group of three squares and a single rectangle, then checks the result three ways: raw
// header bytes, the reader's callbacks and a full import.
TEST(FcmExporter, OnePiecePerTopLevelObjectAndItReadsBack) {
    FcmPage page;
    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(InchRectShape(1, 1, 2, 2).release());
    group->AddChild(InchRectShape(3, 1, 4, 2).release());
    group->AddChild(InchRectShape(5, 1, 6, 2).release());
    // Called after the last child so that the group's bounds span all three squares, since a piece
    // is written about its centre.
    group->UpdateBoundsFromChildren(true);
    page.Add(group);
    page.Add(InchRectShape(1, 4, 2, 6).release());
    const auto file = page.dir / "design name.fcm";
    CQZ_MivoObjectExporterFcm exporter;
    ASSERT_TRUE(exporter.Export(&page.document, page.page, PathOf(file), EXPORTER_OPTIONS{}));

    const std::string text = testing_support::readFile(file);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Guards the fixed offsets read below.
    ASSERT_GT(bytes.size(), 30u);
    // The header has room for eight characters at offset 16, so "design name" is cut to "design
    // n". The full name's length, 11, follows at offset 24.
    EXPECT_EQ(text.substr(16, 8), "design n");  // the short name
    EXPECT_EQ(bytes[24], 11);                   // the whole name's units
    fcm_test::Trace trace;
    EXPECT_TRUE(fcm_test::ReadFcmBytes(bytes, trace));
    // There is one begin for each piece, the group counting as one, and one move for each path:
    // three squares and one rectangle make four.
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "begin"), 2);
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.rfind("move", 0) == 0; }),
              4);
    // The single shape's piece: 1 x 2 inches centred at (1.5, 5) inches; its
    // corners come back absolute, in hundredths of a millimetre.
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "line 5080 15240"),
              trace.lines.end());

    CQZ_MivoObjectImporterFcm importer;
    std::unique_ptr<CQZ_MivoObject> back(importer.ImportFile(PathOf(file), 0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->children.size(), 2u);
    // The grouping does not survive: the three squares return as one object with three paths.
    EXPECT_EQ(back->children[0]->GetPathList(PATH_LIST_OWN)->paths.size(), 3u);
    EXPECT_EQ(back->children[1]->GetPathList(PATH_LIST_OWN)->paths.size(), 1u);
    double width = 0, height = 0;
    back->children[1]->GetSize(width, height);
    // Sizes are in inches. The file's step of a hundredth of a millimetre is about 0.0004 inch,
    // which the tolerance allows for.
    EXPECT_NEAR(width, 1.0, 1e-3);
    EXPECT_NEAR(height, 2.0, 1e-3);
}

// Each case goes through BuildPieces without a file on disk. The table separates three outcomes:
// no piece at all, a piece without paths, and a piece with paths whose flags and points are
// checked.
TEST(FcmExporter, PiecesLeaveOutWhatIsNotCut) {
    // An anchor, then a segment cut short after its two handles.
    auto unfinished = std::make_unique<CQZ_MivoObjectShape>();
    unfinished->outline.MoveTo(0, 0, END_PATH_NONE);
    unfinished->outline.LineTo(96, 0);
    // The handles are appended straight to the path while it is still the current one, leaving a
    // segment without an end anchor. The line before them must survive: one path, marked open,
    // with one point.
    BEZIER_PATH* path = unfinished->outline.currentPath;
    for (double x : {120.0, 140.0}) {
        auto* control = new PATH_NODE;
        control->x = x;
        control->kind = NODE_CONTROL;
        path->AppendNode(control);
    }
    unfinished->outline.EndCurrentPath(END_PATH_NONE);
    auto lone = std::make_unique<CQZ_MivoObjectShape>();
    // A path of a single node has nothing to cut. The piece is still made, but with no path in it.
    lone->outline.MoveTo(10, 10, END_PATH_NONE);
    lone->outline.EndCurrentPath(END_PATH_NONE);
    auto drawn = InchRectShape(0, 0, 1, 1);
    drawn->SetCutDrawType(1);
    auto printed = InchRectShape(0, 0, 1, 1);
    printed->SetCutDrawType(4);
    // An outline with a hole, as blackout and as plain.
    auto holed = [](int style) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{0, 0, 96, 96});
        shape->outline.AddRectangle(BOX_2D{24, 24, 72, 72});
        // Role 2 marks the second rectangle as a hole. Only the style differs between the two
        // shapes built here, so it decides whether the hole is written.
        shape->outline.paths[1]->role = 2;
        shape->SetStyle(style, false);
        return shape;
    };
    auto blackout = holed(STYLE_BLACKOUT);
    auto plain = holed(STYLE_NORMAL);

    const struct {
        const char* name;
        CQZ_MivoObject* object;
        bool answer;
        std::size_t pieces;
        std::size_t paths;
        std::uint32_t flags;  // of the first path
        // The start point is not counted: one line gives 1, and a closed rectangle gives 4 because
        // the side back to the start has its own point.
        std::size_t points;   // of the first path's runs
    } cases[] = {
        {"unfinished segment dropped", unfinished.get(), true, 1, 1, FCM_PATH_CUT | FCM_PATH_OPEN,
         1},
        {"one-node path", lone.get(), true, 1, 0, 0, 0},
        {"drawn", drawn.get(), true, 1, 1, FCM_PATH_DRAW, 4},
        {"printed only", printed.get(), true, 0, 0, 0, 0},
        {"blackout leaves its hole out", blackout.get(), true, 1, 1, FCM_PATH_CUT, 4},
        {"a plain hole is cut", plain.get(), true, 1, 2, FCM_PATH_CUT, 4},
        {"null", nullptr, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FCM_FILE file;
        // A printed-only object answers true with no pieces, since having nothing to cut is no
        // error. A null object answers false.
        EXPECT_EQ(CQZ_MivoObjectExporterFcm::BuildPieces(file, c.object, nullptr), c.answer);
        ASSERT_EQ(file.pieces.size(), c.pieces);
        if (c.pieces == 0) continue;
        ASSERT_EQ(file.pieces[0]->paths.size(), c.paths);
        if (c.paths == 0) continue;
        const FCM_PATH& first = *file.pieces[0]->paths[0];
        EXPECT_EQ(first.flags, c.flags);
        std::size_t points = 0;
        // A path's points may be spread over several runs, so they are added up.
        for (const auto& run : first.runs) points += run->points.size();
        EXPECT_EQ(points, c.points);
    }
}

TEST(FcmExporter, FailuresKeepTheOldFile) {
    FcmPage page;
    page.Add(InchRectShape(1, 1, 2, 2).release());
    CQZ_MivoObjectExporterFcm exporter;
    const EXPORTER_OPTIONS options;
    // Four failures follow: no page, an empty path, a folder that does not exist, and a target
    // that is itself a folder. Each must be reported by the return value.
    EXPECT_FALSE(exporter.Export(&page.document, nullptr, PathOf(page.dir / "a.fcm"), options));
    EXPECT_FALSE(exporter.Export(&page.document, page.page, CQZ_FilePath(), options));
    EXPECT_FALSE(exporter.Export(&page.document, page.page,
                                 PathOf(page.dir / "no such folder" / "a.fcm"), options));
    const auto old = page.dir.write("old.fcm", "old contents");
    EXPECT_FALSE(exporter.Export(&page.document, page.page, PathOf(page.dir.path()), options));
    // A file already in that folder keeps its contents after the failed export.
    EXPECT_EQ(testing_support::readFile(old), "old contents");
    // A good export replaces it whole.
    EXPECT_TRUE(exporter.Export(&page.document, page.page, PathOf(old), options));
    // The same file now begins with the FCM signature, so a successful export may write over an
    // existing file.
    EXPECT_EQ(testing_support::readFile(old).substr(0, 4), "#FCM");
}
