// WPC archives read into one root group: circles from their box's width,
// arcs through the current point, brushes and picture fills, nested
// pictures, and no result at all for a damaged archive.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/importers/wpc_file.h"
#include "importexport/importers/wpc_importer.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "pattern_fill_fake.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "wpc_bytes.h"

using namespace design_test;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Imports archives into a tree of groups and shapes and measures the result, or drives the
// importer's drawing calls by hand. Import writes the bytes to a file in a temporary folder and
// goes through ImportFile, so reader and importer are tested together. StartAtOneZero needs no
// file: it opens a group, an object and a path, after which a test calls ArcTo or SetBrush
// directly. Either way one inch comes out as 96 units, which is where expected sizes such as 192
// come from.
constexpr double kHandle = 0.5522847498;

class WpcImporterTest : public ::testing::Test {
protected:
    // The caller owns the returned tree, which is null when the import fails. The importer is the
    // fixture's own, so its status can be read afterwards.
    std::unique_ptr<CQZ_MivoObject> Import(const WpcBytes& bytes) {
        const auto file = dir_.write("design.wpc", bytes.Str());
        return std::unique_ptr<CQZ_MivoObject>(importer_.ImportFile(PathOf(file), 0));
    }
    // A reference into the shape, valid as long as the tree it belongs to. An object that is no
    // shape fails the expectation first and is then dereferenced as null.
    static CQZ_MivoPathList& Outline(CQZ_MivoObject* object) {
        auto* shape = dynamic_cast<CQZ_MivoObjectShape*>(object);
        EXPECT_NE(shape, nullptr);
        return shape->outline;
    }
    // The importer driven by hand: one shape with a path at (1, 0) inches.
    CQZ_MivoPathList& StartAtOneZero() {
        // The importer's raw pointers into the previous tree are cleared before root_ frees that
        // tree. This lets a test call the method again in a loop, but path lists from earlier
        // calls are gone by then.
        importer_.scale = 96.0;
        importer_.currentGroup = nullptr;
        importer_.currentObject = nullptr;
        importer_.groupStack.clear();
        root_.reset();
        importer_.BeginWpcGroup();
        // The first group on the stack is the root of the new tree; root_ takes ownership of it,
        // and the importer goes on adding to it.
        root_.reset(importer_.groupStack.front());
        importer_.BeginObject();
        importer_.MoveTo(1, 0);
        return *importer_.GetCurrentPathList();
    }

    TempDir dir_;
    CQZ_MivoObjectImporterWpc importer_;
    std::unique_ptr<CQZ_MivoObject> root_;
};

// Both objects have a box of 2 by 1 inches. The circle ignores the height and measures 192 each
// way, while the ellipse keeps the box and measures 192 by 96.
TEST_F(WpcImporterTest, CircleTakesItsRadiusFromTheWidth) {
    WpcBytes o;
    o.NewClass(104, "ECircle").CircleBody(0, 0, 2, 1);
    o.NewClass(104, "EEllipse").EllipseBody(0, 0, 2, 1);
    std::unique_ptr<CQZ_MivoObject> root = Import(WpcFile(2, o));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 2u);
    const BOX_2D circle = root->children[0]->GetBounds();
    EXPECT_NEAR(circle.x1 - circle.x0, 192, 1e-6);
    EXPECT_NEAR(circle.y1 - circle.y0, 192, 1e-6);
    const BOX_2D ellipse = root->children[1]->GetBounds();
    EXPECT_NEAR(ellipse.x1 - ellipse.x0, 192, 1e-6);
    EXPECT_NEAR(ellipse.y1 - ellipse.y0, 96, 1e-6);
    EXPECT_TRUE(Outline(root->children[0]).paths[0]->closed);
}

TEST_F(WpcImporterTest, ArcsTurnAboutTheCentreOrTheOtherWay) {
    struct Case {
        double cx, cy, direction;
        std::size_t nodes;  // after the move's one node
        double c1x, c1y;
    };
    // The distance of a Bezier handle from its end point for a quarter of a unit circle, 4/3
    // (sqrt(2) - 1).
    const double t = kHandle;
    // Each arc runs from (1, 0) to (0, 1). With direction 0 the first handle is (1, t), about (96,
    // 53.02) after scaling. With direction 1 the centre (0, 0) is mirrored across the chord to (1,
    // 1), which puts the handle at (1 - t, 0), about (42.98, 0). A centre on the current point
    // means a radius of zero, so the move's node stays alone.
    const Case cases[] = {
        {0, 0, 0, 4, 1, t},      // a quarter turn about (0, 0), one segment
        {0, 0, 1, 4, 1 - t, 0},  // the quarter about (1, 1), the other way
        {1, 0, 0, 1, 0, 0},      // centre on the current point: nothing
    };
    for (const Case& c : cases) {
        CQZ_MivoPathList& list = StartAtOneZero();
        importer_.ArcTo(c.cx, c.cy, c.direction, 0, 0, 1);
        const BEZIER_PATH& path = *list.currentPath;
        ASSERT_EQ(path.nodes.size(), c.nodes) << c.direction << ' ' << c.cx;
        // One curve adds three nodes to the move: two handles at 1 and 2 and the end point at 3.
        // The end is copied from the arguments and so held to a tighter tolerance than the handle.
        if (c.nodes == 4) {
            EXPECT_NEAR(path.nodes[1]->x, c.c1x * 96, 1e-3);
            EXPECT_NEAR(path.nodes[1]->y, c.c1y * 96, 1e-3);
            EXPECT_NEAR(path.nodes[3]->x, 0, 1e-9);
            EXPECT_NEAR(path.nodes[3]->y, 96, 1e-9);
        }
    }
}

TEST_F(WpcImporterTest, BrushStylesAndPictureFills) {
    FakePatternFillMaker maker;
    StartAtOneZero();
    CQZ_MivoObject* shape = importer_.currentObject;
    int type = -1;
    importer_.SetBrush(0, 0x00FF00);
    shape->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_COLOR);
    // Style 5 removes the fill but still stores the colour. 0x0000FF gives full red, so red sits
    // in the low byte.
    importer_.SetBrush(5, 0x0000FF);
    shape->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_NONE);
    CQZ_Color colour{};
    shape->GetFillColor(colour);
    EXPECT_DOUBLE_EQ(colour.red, 1.0);
    importer_.SetBrush(3, 0x00FF00);  // another style keeps the type
    shape->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_NONE);

    CQZ_Image picture;
    picture.width = 1;
    picture.height = 1;
    picture.bitsPerPixel = 24;
    picture.pixels.assign({1, 2, 3});
    // The picture's file name is built from this stem and a running number, giving
    // design_grad1.png for the first one.
    importer_.fileStem = u"design";
    importer_.AddPictureFill(picture);
    shape->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_PATTERN);
    ASSERT_EQ(maker.pictures.size(), 1u);
    EXPECT_NE(maker.pictures[0].find("design_grad1.png"), std::string::npos);
}

TEST_F(WpcImporterTest, NestedPicturesBecomeNestedGroupsTurnedOver) {
    WpcBytes inner;
    inner.NewClass(104, "EPath").PathBody(104, {0, 1}, 2, {0, 0, 1, 2});
    // Index 4 is EPath: the picture class took 1, the outer and the nested picture 2 and 3.
    inner.Ref(4).PathBody(104, {0, 1}, 2, {0, 0, 1, 0.5});
    WpcBytes nested;
    nested.Ref(1).PictureBody(2, inner);
    WpcBytes o;
    o.NewClass(104, "EPicture").PictureBody(1, nested);
    std::unique_ptr<CQZ_MivoObject> root = Import(WpcFile(1, o));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 1u);
    CQZ_MivoObject* outer = root->children[0];
    ASSERT_NE(dynamic_cast<CQZ_MivoObjectGroup*>(outer), nullptr);
    ASSERT_EQ(outer->children.size(), 1u);
    CQZ_MivoObject* innerGroup = outer->children[0];
    ASSERT_NE(dynamic_cast<CQZ_MivoObjectGroup*>(innerGroup), nullptr);
    ASSERT_EQ(innerGroup->children.size(), 2u);
    // Written with y upward: the path low in the file ends at the bottom.
    const BOX_2D tall = innerGroup->children[0]->GetBounds();
    const BOX_2D low = innerGroup->children[1]->GetBounds();
    // The paths are 2 and 0.5 inches high from the same base, so 192 and 48 units. Turned over,
    // both end at the same lower edge and the low one starts 192 - 48 = 144 further down.
    EXPECT_NEAR(tall.x1 - tall.x0, 96, 1e-6);
    EXPECT_NEAR(tall.y1 - tall.y0, 192, 1e-6);
    EXPECT_NEAR(low.y1, tall.y1, 1e-6);
    EXPECT_NEAR(low.y0, tall.y0 + 144, 1e-6);
}

TEST_F(WpcImporterTest, DamagedOrUnreadableArchivesGiveNothing) {
    WpcBytes o;
    // The move is valid and has been drawn when type 7 stops the read, so this also shows that a
    // half-built tree is not handed out.
    o.NewClass(104, "EPath").PathBody(104, {0, 7}, 2, {0, 0, 1, 1});
    EXPECT_EQ(Import(WpcFile(1, o)), nullptr);
    EXPECT_EQ(importer_.status, WPC_STATUS_BAD_SEGMENT);
    // A new importer for each further case, so that a status left by the one before cannot satisfy
    // the check.
    CQZ_MivoObjectImporterWpc other;
    EXPECT_EQ(other.ImportFile(PathOf(dir_ / "missing.wpc"), 0), nullptr);
    EXPECT_EQ(other.status, WPC_STATUS_UNREADABLE);
    std::string cut = WpcSample().Str();
    cut.resize(cut.size() / 2);
    CQZ_MivoObjectImporterWpc third;
    EXPECT_EQ(third.ImportFile(PathOf(dir_.write("cut.wpc", cut)), 0), nullptr);
    EXPECT_EQ(third.status, WPC_STATUS_DAMAGED);
}

TEST_F(WpcImporterTest, TextLinesAndDrillPointsMakeGroupsAndShapes) {
    std::uint32_t box[4] = {0, 0, 5000, 10000};
    WpcBytes o;
    o.NewClass(104, "ETextLine").TextLineHead().I32(2);
    o.TextItem("DejaVu Sans", 'A', box, 0.5).TextItem("DejaVu Sans", 'B', box, 0.5);
    o.TextLineTail();
    o.NewClass(104, "CPointDrille").Header(104, 0, 0, 1, 1).Ints(0, 5);
    std::unique_ptr<CQZ_MivoObject> root = Import(WpcFile(2, o));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 2u);
    CQZ_MivoObject* line = root->children[0];
    ASSERT_NE(dynamic_cast<CQZ_MivoObjectGroup*>(line), nullptr);
    // An upper limit, because a character may yield no shape, depending on the fonts of the
    // machine.
    EXPECT_LE(line->children.size(), 2u);
    for (CQZ_MivoObject* glyph : line->children)
        EXPECT_NE(dynamic_cast<CQZ_MivoObjectShape*>(glyph), nullptr);
    // A box and both diagonals.
    EXPECT_EQ(Outline(root->children[1]).paths.size(), 3u);
}

}  // namespace
