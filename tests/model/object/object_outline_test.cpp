// The effective and the cut outline, outline edits, node queries and
// insertion, SVG paths of node lists and the debug text.
#include <gtest/gtest.h>

#include <functional>

#include "model/group/group.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "support/decimal_comma_locale.h"
#include "support/file_path_of.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "tests/model/object/appearance_fakes.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/object/object_test_support.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/svg_export_fakes.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

using attachment_fakes::FakeLineFill;
using object_test::ExpectBox;
using service_fakes::AsPath;

// Makes a stand-alone shape with one rectangle as its outline. Callers give each attachment a
// different right edge, so a result can be traced back to the attachment it came from.
std::unique_ptr<CQZ_MivoObject> Attached(const BOX_2D& box) {
    auto attached = std::make_unique<CQZ_MivoObjectShape>();
    attached->outline.AddRectangle(box);
    return attached;
}

}  // namespace

// The results are compared by address, so GetPathList must hand out the list of the attachment or
// of the object itself, not a copy. With several flags set, the line fill wins over the pierce
// object, and the pierce object over the style object.
TEST(ObjectOutline, EffectiveOutlineByFlags) {
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    object.EditRare().lineFillObject = Attached(BOX_2D{0, 0, 1, 1});
    object.EditRare().pierceObject = Attached(BOX_2D{0, 0, 2, 2});
    object.EditRare().styleObject = Attached(BOX_2D{0, 0, 3, 3});
    object.style = STYLE_SHADOW;
    EXPECT_EQ(object.GetPathList(PATH_LIST_ALL), &object.Rare().lineFillObject->outline);
    EXPECT_EQ(object.GetPathList(PATH_LIST_PIERCE | PATH_LIST_STYLE),
              &object.Rare().pierceObject->outline);
    EXPECT_EQ(object.GetPathList(PATH_LIST_STYLE), &object.Rare().styleObject->outline);
    EXPECT_EQ(object.GetPathList(PATH_LIST_OWN), &object.outline);
    object.style = STYLE_BLACKOUT;  // the style object stands in for shadows only
    EXPECT_EQ(object.GetPathList(PATH_LIST_STYLE), &object.outline);
    object.style = STYLE_SHADOW;
    // A shadow without a style object falls back to the object's own outline.
    object.EditRare().styleObject.reset();
    EXPECT_EQ(object.GetPathList(PATH_LIST_STYLE), &object.outline);

    object.outline.AddRectangle(BOX_2D{2, 2, 4, 4});
    EXPECT_EQ(object.CountOutlinePaths(), 2);
    // Each rectangle stores five nodes but counts four anchor points, since its closing node is
    // not a further corner: 2 x 5 = 10 and 2 x 4 = 8.
    EXPECT_EQ(object.CountOutlineNodes(), 10);
    EXPECT_EQ(object.CountOutlineAnchorPoints(), 8);
}

// Each attachment has its own right edge, so the list of x1 values shows both which outlines were
// taken and in what order. The object's own square ends at 10.
TEST(ObjectOutline, CutOutlineFromTheAttachments) {
    struct Case {
        const char* what;
        std::function<void(CQZ_MivoObject&)> setUp;
        std::vector<double> rights;  // x1 of each path of the cut outline
    } cases[] = {
        {"own", [](CQZ_MivoObject&) {}, {10}},
        {"rhinestones first",
         [](CQZ_MivoObject& o) {
             // Both attachments are set, yet only the rhinestones' edge at 1 is expected; the
             // lattice at 2 must not be added.
             o.EditRare().rhinestoneObject = Attached(BOX_2D{0, 0, 1, 1});
             o.EditRare().latticeObject = Attached(BOX_2D{0, 0, 2, 2});
         },
         {1}},
        {"lattice",
         [](CQZ_MivoObject& o) {
             o.EditRare().latticeObject = Attached(BOX_2D{0, 0, 2, 2});
         },
         {2}},
        {"line fill alone",
         [](CQZ_MivoObject& o) {
             o.EditRare().lineFillObject = Attached(BOX_2D{0, 0, 3, 3});
             o.EditRare().lineFillSettings = std::make_unique<FakeLineFill>(0);
         },
         {3}},
        {"line fill keeping the outline",
         [](CQZ_MivoObject& o) {
             o.EditRare().lineFillObject = Attached(BOX_2D{0, 0, 3, 3});
             // The number given to the fake settings decides whether the object's own outline is
             // kept. With 0 only the fill is cut; with 1 the fill comes first and the square
             // follows, giving 3 and then 10.
             o.EditRare().lineFillSettings = std::make_unique<FakeLineFill>(1);
         },
         {3, 10}},
        {"pierce marks",
         [](CQZ_MivoObject& o) {
             o.EditRare().pierceObject = Attached(BOX_2D{0, 0, 4, 4});
         },
         {4}},
        {"print only", [](CQZ_MivoObject& o) { o.cutDrawType = CUT_DRAW_TYPE_PRINTCUT_PRINT; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectShape object;
        object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
        c.setUp(object);
        CQZ_MivoPathListReference list;
        object.BuildOutline(list);
        // Stops the test on a wrong count, because the loop below indexes the paths by the
        // expected size. For "print only" both sizes are 0 and the loop does not run.
        ASSERT_EQ(list.paths.size(), c.rights.size());
        for (std::size_t i = 0; i < c.rights.size(); ++i) {
            EXPECT_EQ(list.paths[i]->bounds.x1, c.rights[i]);
        }
    }
}

// The change counter runs on through the closing and reversing steps, so each expected count
// includes the earlier ones.
TEST(ObjectOutline, EditsOfTheOwnOutline) {
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    SetChangeCounter(0);
    object.CloseOpenPaths();
    // The rectangle is closed already, so there is nothing to close and no change is counted.
    EXPECT_EQ(GetChangeCounter(), 0u);

    // Adds an open path through (20,0), (30,0) and (30,5), lying outside the square so that it is
    // not taken for a hole later.
    object.outline.MoveTo(20, 0, END_PATH_NONE);
    object.outline.LineTo(30, 0);
    object.outline.LineTo(30, 5);
    object.outline.EndCurrentPath(END_PATH_NONE);
    object.CloseOpenPaths();
    EXPECT_EQ(GetChangeCounter(), 1u);
    EXPECT_EQ(object.outline.paths[1]->closed, 1);
    // Closing adds a node back at the start, so the last x is 20 where it was 30.
    EXPECT_EQ(object.outline.paths[1]->nodes.back()->x, 20.0);

    object.ReversePaths();
    EXPECT_EQ(GetChangeCounter(), 2u);
    // The closed path ran (20,0), (30,0), (30,5), (20,0). Reversed, its second node is (30,5),
    // hence y = 5.
    EXPECT_EQ(object.outline.paths[1]->nodes[1]->y, 5.0);
    CQZ_MivoObjectShape empty;
    empty.ReversePaths();
    // Reversing an object without paths must not count as a change.
    EXPECT_EQ(GetChangeCounter(), 2u);

    object.outline.AddRectangle(BOX_2D{2, 2, 4, 4});  // a hole in the square
    object.RemoveInnerPaths();
    ASSERT_EQ(object.outline.paths.size(), 2u);
    EXPECT_EQ(object.outline.paths[0]->bounds.x1, 10.0);
    // The triangle stays because it lies outside the square; only the rectangle from 2 to 4 is
    // dropped, and the remaining paths keep their order.
    EXPECT_EQ(object.outline.paths[1]->bounds.x1, 30.0);
}

TEST(ObjectOutline, NodeQueriesSkipTheHolesOfABlackout) {
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 96, 96});
    object.outline.AddRectangle(BOX_2D{24, 24, 72, 72});
    // The inner rectangle has to be marked as a hole first, since the blackout queries below skip
    // paths by that mark.
    object.outline.ClassifyHoles();
    // Query points are in inches and nodes in units of 96 to the inch, so 0.25 means 24, the
    // corner of the inner rectangle.
    EXPECT_NE(object.FindNodeAt(0.25, 0.25, NODES_NONE), nullptr);
    EXPECT_NE(object.FindNodesNear(0.25, 0.25, NODES_NONE, nullptr), nullptr);
    object.style = STYLE_BLACKOUT;
    EXPECT_EQ(object.FindNodeAt(0.25, 0.25, NODES_NONE), nullptr);
    EXPECT_EQ(object.FindNodesNear(0.25, 0.25, NODES_NONE, nullptr), nullptr);
    // 1.0 inch is 96, the outer corner, which can still be found in a blackout.
    EXPECT_NE(object.FindNodeAt(1.0, 1.0, NODES_NONE), nullptr);

    for (BEZIER_PATH* path : object.outline.paths) {
        for (PATH_NODE* node : path->nodes) node->handleShown = 1;
    }
    object.ClearHandleMarks();
    // The node checked belongs to the hole while the style is still blackout: clearing the marks
    // must reach the paths that the queries skip.
    EXPECT_EQ(object.outline.paths[1]->nodes[2]->handleShown, 0);
}

// Click points are given in inches and nodes are stored at 96 to the inch. A refused insertion
// answers false and leaves the path as it was; an accepted one puts the new node on the segment
// itself, not at the click.
TEST(ObjectOutline, InsertingNodesOnLinesAndCurves) {
    BEZIER_PATH line;
    line.MoveTo(0, 0);
    line.LineTo(96, 0);
    EXPECT_FALSE(InsertNodeOnSegment(&line, 0.5, 0, line.nodes[0], nullptr));
    // The node must be one of the path's.
    BEZIER_PATH other;
    other.MoveTo(0, 0);
    other.LineTo(0, 96);
    EXPECT_FALSE(InsertNodeOnSegment(&other, 0.5, 0, line.nodes[0], line.nodes[1]));
    EXPECT_FALSE(InsertNodeOnSegment(nullptr, 0.5, 0, line.nodes[0], line.nodes[1]));
    EXPECT_EQ(other.nodes.size(), 2u);
    // A click beyond the end adds the node at the end.
    ASSERT_TRUE(InsertNodeOnSegment(&line, 2.0, 0.5, line.nodes[0], line.nodes[1]));
    ASSERT_EQ(line.nodes.size(), 3u);
    // The click at 2.0 inches is 192, past the end at 96, so the position is held to the segment's
    // end. storedX must carry the same value as x.
    EXPECT_EQ(line.nodes[1]->x, 96.0);
    EXPECT_EQ(line.nodes[1]->storedX, 96.0);
    ASSERT_TRUE(InsertNodeOnSegment(&line, 0.25, 1.0, line.nodes[0], line.nodes[1]));
    EXPECT_EQ(line.nodes[1]->x, 24.0);
    // The click at (0.25, 1.0) is projected onto the horizontal line: x becomes 24 and the click's
    // height is dropped.
    EXPECT_EQ(line.nodes[1]->y, 0.0);
    // Nodes are reachable both by index and through Next(), so an insertion has to keep the two
    // orders in step.
    EXPECT_EQ(line.nodes[0]->Next(), line.nodes[1]);
    EXPECT_EQ(line.nodes[1]->Next(), line.nodes[2]);

    // A symmetric arch, clicked above its top: split at t = 0.5.
    BEZIER_PATH arch;
    arch.MoveTo(0, 0);
    arch.CurveTo(0, -96, 96, -96, 96, 0);
    ASSERT_TRUE(InsertNodeOnSegment(&arch, 0.5, -2.0, arch.nodes[0], arch.nodes[3]));
    // The two old handles give way to four new ones around a new anchor: 4 nodes become 7.
    ASSERT_EQ(arch.nodes.size(), 7u);
    const int kinds[] = {NODE_ANCHOR,  NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR,
                         NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(arch.nodes[i]->kind, kinds[i]) << i;
    // Halving the curve: y = (0 - 3 x 96 - 3 x 96 + 0) / 8 = -72 and x = (0 + 0 + 3 x 96 + 96) / 8
    // = 48.
    EXPECT_NEAR(arch.nodes[3]->x, 48.0, 1e-6);
    EXPECT_NEAR(arch.nodes[3]->y, -72.0, 1e-6);
    // The first outer handle is midway between (0,0) and (0,-96), so y = -48. The first inner one
    // is midway between (0,-48) and (48,-96), so x = 24.
    EXPECT_NEAR(arch.nodes[1]->y, -48.0, 1e-6);  // the outer handles of the halves
    EXPECT_NEAR(arch.nodes[5]->x, 96.0, 1e-6);
    EXPECT_NEAR(arch.nodes[2]->x, 24.0, 1e-6);  // the inner ones
    EXPECT_NEAR(arch.nodes[4]->x, 72.0, 1e-6);
    for (int i = 0; i + 1 < 7; ++i) EXPECT_EQ(arch.nodes[i]->Next(), arch.nodes[i + 1]);
}

TEST(ObjectExport, SvgPathOfANodeList) {
    service_fakes::FakeSvgFactory factory;
    CQZ_MivoObjectShape object;
    object.SetFillColor(appearance_fakes::Rgb(1, 0, 0.5));
    BEZIER_PATH path;
    path.AppendNode(new PATH_NODE(1, 1, NODE_CONTROL));  // a leading handle is skipped
    path.AppendNode(new PATH_NODE(0, 0, NODE_ANCHOR));
    path.AppendNode(new PATH_NODE(96, 0, NODE_ANCHOR));
    path.AppendNode(new PATH_NODE(96, 48, NODE_CONTROL));
    path.AppendNode(new PATH_NODE(48, 96, NODE_CONTROL));
    path.AppendNode(new PATH_NODE(0, 96, NODE_ANCHOR));
    path.AppendNode(new PATH_NODE(0, 48, NODE_CONTROL));  // a lone handle at the end

    std::vector<std::unique_ptr<CQZ_SvgElementRecord>> elements;
    object.ExportSvgPath(&path.nodes, elements, 72.0);
    EXPECT_TRUE(elements.empty());  // no SVG writer installed
    // From here to the end of the test the factory is in place, so the empty result for a null
    // node list comes from the list and not from a missing writer.
    ScopedModelServices scoped(&MODEL_SERVICES::svgElementFactory, &factory);
    object.ExportSvgPath(nullptr, elements, 72.0);
    EXPECT_TRUE(elements.empty());
    object.ExportSvgPath(&path.nodes, elements, 72.0);
    ASSERT_EQ(elements.size(), 1u);
    // At 72 to the inch the coordinates shrink by 72/96: 96 becomes 72 and 48 becomes 36. The path
    // starts at the first anchor, and the lone handle at the end adds no segment.
    EXPECT_EQ(AsPath(elements[0]).data, "M 0 0 L 72 0 C 72 36 36 72 0 72");
    EXPECT_EQ(AsPath(elements[0]).styleKind, SVG_STYLE_FILL);
    // The blue part 0.5 is 127.5 of 255, rounded up to 128, which is 80 in hex.
    EXPECT_EQ(AsPath(elements[0]).FillText(), "#ff0080");
}

TEST(ObjectExport, SvgStyleOfWeldedObjectsAndLattices) {
    // A lattice that records being asked.
    struct Lattice : CQZ_MivoObjectShape {
        bool ExportSvgStyle(CQZ_SvgElementSink*, CQZ_SvgElementSink*, uint32_t flags) override {
            asked = static_cast<int>(flags);
            return false;
        }
        // -1 means not asked yet, which sets it apart from being asked with flags 0.
        int asked = -1;
    };
    CQZ_MivoObjectShape object;
    auto lattice = std::make_unique<Lattice>();
    // Taken before the move, so the test can still read the record. It is valid only until the
    // lattice is reset below.
    Lattice* seen = lattice.get();
    object.EditRare().latticeObject = std::move(lattice);
    EXPECT_FALSE(object.ExportSvgStyle(nullptr, nullptr, 0));
    EXPECT_EQ(seen->asked, 0);
    object.weld = true;
    EXPECT_TRUE(object.ExportSvgStyle(nullptr, nullptr, 1));  // welded: nothing
    // The second call passed flags 1, so a 0 here shows that a welded object answers by itself
    // without consulting its lattice.
    EXPECT_EQ(seen->asked, 0);
    object.EditRare().latticeObject.reset();
    EXPECT_TRUE(object.ExportSvgStyle(nullptr, nullptr, 0));

    double bounds[4] = {};
    CQZ_MivoObjectGroup group;
    group.EditRare().extraBounds[0] = -5.0;
    group.GetExtraBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    EXPECT_EQ(bounds[0], -5.0);
    // Only the first entry was set; the second comes back with its initial value and overwrites
    // the 0 that the local array held.
    EXPECT_EQ(bounds[1], -99999999.0);
}

TEST(ObjectExport, DebugTextOfTheTransform) {
    testing_support::DecimalCommaLocale comma;  // numbers stay in the "C" form
    testing_support::TempDir dir;
    CQZ_MivoObjectShape object;
    object.transform.Edit().m[0][0] = 1.5;
    object.transform.Edit().m[2][0] = -2.125;
    EXPECT_EQ(object.DumpDebug(testing_support::PathOf(dir / "matrix.txt")), 1);
    EXPECT_EQ(dir.read("matrix.txt"),
              "Matrix: 1.50, 0.00, 0.00\n\t0.00, 1.00, 0.00\n\t-2.12, 0.00, 1.00\n");
    EXPECT_EQ(object.DumpDebug(CQZ_FilePath()), 0);
    EXPECT_EQ(object.DumpDebug(testing_support::PathOf(dir.path())), 0);  // a folder
}

// The scale is the smaller of the two ratios: 96/192 = 0.5 across and 96/96 = 1 down, so 0.5 is
// used. The object then covers 96 by 48 pixels, centred from y = 24 to y = 72.
TEST(ObjectExport, ThumbnailFitsTheObjectCentredInTheRectangle) {
    draw_test::DrawCanvas canvas(96, 96);
    DRAW_SURFACE& page = canvas.surface;
    FillDrawSurface(&page, 0xFFFFFF);
    CQZ_MivoObjectShape wide;  // 2 inches by 1
    wide.outline.AddRectangle(BOX_2D{192, 96, 384, 192});
    wide.SetFillColor(appearance_fakes::Rgb(0, 0, 1));
    wide.RenderThumbnail(&page, platform::RECT{0, 0, 96, 96}, RENDER_NONE, nullptr, nullptr);
    EXPECT_EQ(page.scale, 0.5);
    // Drawing has to restore every surface state it saves.
    EXPECT_EQ(page.saveDepth, 0);
    EXPECT_EQ(canvas.Pixel(48, 48) & 0xFFFFFF, 0x0000FFu);
    // Row 12 lies in the white band above the object; with the object at the top instead of
    // centred it would be blue.
    EXPECT_EQ(canvas.Pixel(48, 12) & 0xFFFFFF, 0xFFFFFFu);

    CQZ_MivoObjectShape line;  // no width: taken as one inch
    line.outline.MoveTo(10, 0, END_PATH_NONE);
    line.outline.LineTo(10, 96);
    line.outline.EndCurrentPath(END_PATH_NONE);
    line.RenderThumbnail(&page, platform::RECT{0, 0, 96, 96}, RENDER_NONE, nullptr, nullptr);
    // A zero width gives no usable ratio, so 96 units stand in for it and both ratios are 1.
    EXPECT_EQ(page.scale, 1.0);
}
