// The DXF importer: units, joins, single objects, arcs, blocks and inserts,
// leaders, and the drawings it cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dxf_fixtures.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/dxf_importer.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "support/special_files.h"

using namespace dxf_test;

namespace {

Imported Import(const testing_support::TempDir& dir, const std::string& name, const std::string& script,
                std::int32_t forcedUnits = 0) {
    const auto path = dir / name;
    EXPECT_TRUE(WriteWithEzdxf(path, script + "\ndoc.saveas(out)"));
    return ImportDrawing(path, forcedUnits);
}

BOX_2D BoundsOf(CQZ_MivoObject* object) {
    return object->GetBounds();
}

int CountCubics(const BEZIER_PATH* path) {
    int controls = 0;
    for (const PATH_NODE* node : path->nodes) controls += node->IsControl() ? 1 : 0;
    return controls / 2;
}

// A line four inches long in the drawing's units comes in four inches long,
// whatever unit the header names, and in the unit the header implies when
// it names none.
TEST(DxfImporter, UnitsScaleTheDrawing) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* header;   // ezdxf lines setting the header, after doc.new
        double inchesPerUnit;
        int forced = 0;
    };
    const Case cases[] = {
        {"inches", "doc.header['$INSUNITS'] = 1", 1.0},
        {"feet", "doc.header['$INSUNITS'] = 2", 12.0},
        {"miles", "doc.header['$INSUNITS'] = 3", 63360.0},
        {"millimetres", "doc.header['$INSUNITS'] = 4", 1 / 25.4},
        {"centimetres", "doc.header['$INSUNITS'] = 5", 1 / 2.54},
        {"metres", "doc.header['$INSUNITS'] = 6", 1000 / 25.4},
        {"kilometres", "doc.header['$INSUNITS'] = 7", 1e6 / 25.4},
        {"microinches", "doc.header['$INSUNITS'] = 8", 1e-6},
        {"mils", "doc.header['$INSUNITS'] = 9", 1e-3},
        {"yards", "doc.header['$INSUNITS'] = 10", 36.0},
        {"angstroms", "doc.header['$INSUNITS'] = 11", 1e-7 / 25.4},
        {"nanometres", "doc.header['$INSUNITS'] = 12", 1e-6 / 25.4},
        {"microns", "doc.header['$INSUNITS'] = 13", 1e-3 / 25.4},
        {"decimetres", "doc.header['$INSUNITS'] = 14", 100 / 25.4},
        {"decametres", "doc.header['$INSUNITS'] = 15", 1e4 / 25.4},
        {"hectometres", "doc.header['$INSUNITS'] = 16", 1e5 / 25.4},
        {"gigametres", "doc.header['$INSUNITS'] = 17", 1e12 / 25.4},
        {"astronomical units", "doc.header['$INSUNITS'] = 18", 1.495978707e14 / 25.4},
        {"light years", "doc.header['$INSUNITS'] = 19", 9.4607304725808e18 / 25.4},
        {"parsecs", "doc.header['$INSUNITS'] = 20", 3.0856775814913673e19 / 25.4},
        {"US survey feet", "doc.header['$INSUNITS'] = 21", 12.0 * 1.000002},
        {"US survey inches", "doc.header['$INSUNITS'] = 22", 1.000002},
        // Unitless, or no code at all: as $MEASUREMENT says.
        {"unitless, English", "doc.header['$INSUNITS'] = 0\ndoc.header['$MEASUREMENT'] = 0", 1.0},
        {"unitless, metric", "doc.header['$INSUNITS'] = 0\ndoc.header['$MEASUREMENT'] = 1", 1 / 25.4},
        {"no code, English", "del doc.header['$INSUNITS']\ndoc.header['$MEASUREMENT'] = 0", 1.0},
        {"no code, metric", "del doc.header['$INSUNITS']\ndoc.header['$MEASUREMENT'] = 1", 1 / 25.4},
        {"neither, metric", "del doc.header['$INSUNITS']\ndel doc.header['$MEASUREMENT']", 1 / 25.4},
        {"a code without a length", "doc.header['$INSUNITS'] = 99\ndoc.header['$MEASUREMENT'] = 0", 1.0},
        // What the Import DXF dialog forces wins over the header.
        {"millimetres forced over inches", "doc.header['$INSUNITS'] = 1", 1 / 25.4, 4},
        {"inches forced over metres", "doc.header['$INSUNITS'] = 6", 1.0, 1},
        {"inches forced over a missing code",
         "del doc.header['$INSUNITS']\ndel doc.header['$MEASUREMENT']", 1.0, 1},
    };
    std::vector<std::pair<std::filesystem::path, std::string>> drawings;
    for (const Case& c : cases) {
        // Written as "C" writes it: the tests run in a locale with a decimal comma.
        char length[32];
        const auto written = std::to_chars(length, length + sizeof length, 4 / c.inchesPerUnit);
        drawings.emplace_back(dir / ("units" + std::to_string(drawings.size()) + ".dxf"),
                              std::string(c.header) + "\nmsp.add_line((0, 0), (" +
                                  std::string(length, written.ptr) + ", 0))\ndoc.saveas(out)");
    }
    ASSERT_TRUE(WriteManyWithEzdxf(drawings));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Imported imported = ImportDrawing(drawings[i].first, c.forced);
        ASSERT_TRUE(imported.object);
        EXPECT_EQ(imported.object->type, OBJECT_TYPE_SHAPE);  // a single object comes alone
        const BOX_2D box = BoundsOf(imported.object.get());
        EXPECT_NEAR(box.x1 - box.x0, 4 * 96, 4 * 96 * 1e-6);
    }
}

// An R12 drawing without a header names no unit: it counts as metric.
TEST(DxfImporter, DrawingsWithoutAHeaderAreMetric) {
    testing_support::TempDir dir;
    const auto path = dir.write("r12.dxf",
                                "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n90\n21\n0\n"
                                "0\nENDSEC\n0\nEOF\n");
    CQZ_MivoObjectImporterDxf importer;
    std::unique_ptr<CQZ_MivoObject> line(importer.ImportFile(testing_support::PathOf(path), 0));
    ASSERT_TRUE(line);
    const BOX_2D box = BoundsOf(line.get());
    EXPECT_NEAR(box.x1 - box.x0, 90 / 25.4 * 96, 1e-6);
}

TEST(DxfImporter, TouchingLinesJoinAndSingleObjectsComeAlone) {
    testing_support::TempDir dir;
    const Imported square = Import(dir, "square.dxf",
                                   "doc.header['$INSUNITS'] = 1\n"
                                   "for a, b in [((0,0),(1,0)), ((1,0),(1,1)), ((1,1),(0,1)), ((0,1),(0,0))]:\n"
                                   "    msp.add_line(a, b)");
    ASSERT_TRUE(square.object);
    ASSERT_EQ(square.object->GetOwnPathList()->paths.size(), 1u);
    EXPECT_EQ(square.object->name.view(), u"square.dxf");
    const Imported circle = Import(dir, "wheel.dxf", "doc.header['$INSUNITS'] = 1\nmsp.add_circle((2, 2), 1)");
    ASSERT_TRUE(circle.object);
    EXPECT_EQ(circle.object->name.view(), u"wheel.dxf");
    EXPECT_EQ(circle.object->Rare().sourcePath.GetFileName(FILE_NAME_WHOLE), u"wheel.dxf");
    const BOX_2D box = BoundsOf(circle.object.get());
    EXPECT_NEAR(box.x1 - box.x0, 192, 1e-6);
    // Two apart stay apart, in the folder named after the file.
    const Imported two = Import(dir, "two.dxf", "msp.add_circle((0, 0), 1)\nmsp.add_circle((5, 0), 1)");
    ASSERT_TRUE(two.object);
    EXPECT_EQ(two.object->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(two.object->children.size(), 2u);
}

TEST(DxfImporter, ArcsInSixteenthTurns) {
    testing_support::TempDir dir;
    // ezdxf writes angles in degrees; the adapter hands radians on.
    const Imported quarter = Import(dir, "quarter.dxf", "msp.add_arc((0, 0), 1, 0, 90)");
    ASSERT_TRUE(quarter.object);
    EXPECT_EQ(CountCubics(quarter.object->GetOwnPathList()->paths[0]), 8);
    // Start 90, end 0: three quarters counter-clockwise.
    const Imported three = Import(dir, "three.dxf", "msp.add_arc((0, 0), 1, 90, 0)");
    ASSERT_TRUE(three.object);
    EXPECT_EQ(CountCubics(three.object->GetOwnPathList()->paths[0]), 24);
}

// An arc seen from below (extrusion towards -z) runs clockwise in the
// drawing's plane: it covers the same quarter ezdxf places it on, not the
// three quarters beside it.
TEST(DxfImporter, ArcsSeenFromBelowSweepTheirOwnAngle) {
    testing_support::TempDir dir;
    const struct {
        double start, end;
    } cases[] = {{10, 100}, {300, 30}, {0, 90}};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const std::string name = "below" + std::to_string(index++) + ".dxf";
        const Imported imported =
            Import(dir, name,
                   "doc.header['$INSUNITS'] = 1\n"
                   "e = msp.add_arc((1, 1), 2, " + std::to_string(static_cast<int>(c.start)) + ", " +
                       std::to_string(static_cast<int>(c.end)) + ", dxfattribs={'extrusion': (0, 0, -1)})\n"
                       "from ezdxf import bbox\n"
                       "b = bbox.extents([e], flatten=1e-6)\n"
                       "open(out + '.box', 'w').write('%.9f %.9f %.9f %.9f' % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))");
        ASSERT_TRUE(imported.object);
        std::istringstream numbers(testing_support::readFile(dir / (name + ".box")));
        numbers.imbue(std::locale::classic());
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        numbers >> x0 >> y0 >> x1 >> y1;
        BOX_2D box{0, 0, 0, 0};
        imported.object->GetOwnPathList()->paths.at(0)->GetCurveBounds(box);
        // ezdxf's box of a curve strays by up to 0.01 % of its size.
        const double slack = 1e-3 * 4 * 96;
        EXPECT_NEAR(box.x0, x0 * 96, slack);
        EXPECT_NEAR(box.x1, x1 * 96, slack);
        EXPECT_NEAR(-box.y1, y0 * 96, slack);
        EXPECT_NEAR(-box.y0, y1 * 96, slack);
    }
}

TEST(DxfImporter, InsertsArePlacedAsTheDrawingSays) {
    testing_support::TempDir dir;
    // A unit square block with its base point at (1, 1), inserted twice:
    // once at (10, 0) doubled, once at (0, 10) turned a quarter.
    const Imported imported = Import(dir, "blocks.dxf",
                                     "doc.header['$INSUNITS'] = 1\n"
                                     "b = doc.blocks.new('SQ', base_point=(1, 1))\n"
                                     "b.add_lwpolyline([(1,1),(2,1),(2,2),(1,2)], close=True)\n"
                                     "msp.add_blockref('SQ', (10, 0), dxfattribs={'xscale': 2, 'yscale': 2})\n"
                                     "msp.add_blockref('SQ', (0, 10), dxfattribs={'rotation': 90})");
    ASSERT_TRUE(imported.object);
    ASSERT_EQ(imported.object->children.size(), 2u);
    const BOX_2D first = BoundsOf(imported.object->children[0]);
    EXPECT_NEAR(first.x0, 10 * 96, 1e-6);
    EXPECT_NEAR(first.x1 - first.x0, 2 * 96, 1e-6);
    const BOX_2D second = BoundsOf(imported.object->children[1]);
    EXPECT_NEAR(second.x1, 0, 1e-6);  // turned left of the insertion point
    EXPECT_NEAR(second.x1 - second.x0, 96, 1e-6);
    // A block that inserts itself adds nothing more than its own square.
    const Imported self = Import(dir, "self.dxf",
                                 "b = doc.blocks.new('LOOP')\n"
                                 "b.add_line((0, 0), (1, 0))\n"
                                 "b.add_blockref('LOOP', (2, 0))\n"
                                 "msp.add_blockref('LOOP', (0, 0))");
    ASSERT_TRUE(self.object);
    EXPECT_EQ(self.object->children.size(), 1u);
    // Blocks that each insert the one before twice, twenty deep, stay bounded.
    const Imported deep = Import(dir, "deep.dxf",
                                 "b = doc.blocks.new('B0')\n"
                                 "b.add_line((0, 0), (1, 0))\n"
                                 "for i in range(1, 21):\n"
                                 "    b = doc.blocks.new('B%d' % i)\n"
                                 "    b.add_blockref('B%d' % (i - 1), (0, 0))\n"
                                 "    b.add_blockref('B%d' % (i - 1), (0, 1))\n"
                                 "msp.add_blockref('B20', (0, 0))");
    ASSERT_TRUE(deep.object);
}

TEST(DxfImporter, LeadersDrawALineAndAnArrow) {
    testing_support::TempDir dir;
    const Imported imported = Import(dir, "leader.dxf", "msp.add_leader([(0, 0), (5, 5)])");
    ASSERT_TRUE(imported.object);
    ASSERT_EQ(imported.object->children.size(), 2u);
    int fillType = -1;
    imported.object->children[1]->GetFillType(fillType);
    EXPECT_EQ(fillType, FILL_TYPE_COLOR);
}

TEST(DxfImporter, DrawingsItCannotRead) {
    testing_support::TempDir dir;
    const auto dwg = dir.write("plan.dwg", std::string("AC1027") + std::string(200, '\0'));
    CQZ_MivoObjectImporterDxf importer;
    EXPECT_EQ(importer.ImportFile(testing_support::PathOf(dwg), 0), nullptr);
    EXPECT_EQ(importer.status, DXF_READ_DWG);
    EXPECT_NE(DxfImportStatusMessage(importer.status).find(u"DWG"), std::u16string::npos);
    // A DWG file named .dxf is recognised by its first bytes.
    const auto disguised = dir.write("plan.dxf", std::string("AC1024") + std::string(200, '\0'));
    EXPECT_EQ(importer.ImportFile(testing_support::PathOf(disguised), 0), nullptr);
    EXPECT_EQ(importer.status, DXF_READ_DWG);
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_FilePath file;
        file.SetPathUtf8(path);
        CQZ_MivoObjectImporterDxf special;
        std::unique_ptr<CQZ_MivoObject> result(special.ImportFile(file, 0));
        return special.status == 0;
    });
}

}  // namespace
