// Entities that declare more vertices, knots or points than the file holds
// are refused before room is reserved for them, in a child bounded in time
// and memory; counts a file can hold still read.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "dxf_fixtures.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

std::string Drawing(const std::string& entity) {
    return "0\nSECTION\n2\nENTITIES\n" + entity + "0\nENDSEC\n0\nEOF\n";
}

// The same bytes as the DXF fuzz target's seeds spline_count_bomb.dxf and
// lwpolyline_count_bomb.dxf.
const std::string kSplineBomb = Drawing(
    "0\nSPLINE\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n72\n2147483647\n"
    "73\n2147483647\n74\n2147483647\n42\n0.0000000001\n43\n0.0000000001\n10\n0.0\n20\n0.0\n30\n0.0\n");
const std::string kPolylineBomb = Drawing(
    "0\nLWPOLYLINE\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n2147483647\n70\n0\n"
    "10\n0.0\n20\n0.0\n10\n1.0\n20\n0.0\n");

struct Outcome {
    bool imported = false;
    std::int32_t status = 0;
};

Outcome ImportBytes(const testing_support::TempDir& dir, const std::string& bytes) {
    const dxf_test::Imported imported = dxf_test::ImportDrawing(dir.write("counts.dxf", bytes));
    return {imported.object != nullptr, imported.status};
}

TEST(DxfHostileCounts, CountsTheFileCannotHoldAreRefusedQuickly) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"spline knots, control and fit points", kSplineBomb},
        {"lightweight polyline vertices", kPolylineBomb},
        {"spline fit points alone",
         Drawing("0\nSPLINE\n8\n0\n70\n8\n71\n3\n74\n100000000\n11\n0\n21\n0\n31\n0\n")},
        {"leader vertices", Drawing("0\nLEADER\n8\n0\n76\n2000000000\n10\n0\n20\n0\n")},
        // dxflib reads a count as a C long cut to an int: 2^32 + 2^30.
        {"a count past 32 bits", Drawing("0\nLWPOLYLINE\n8\n0\n90\n5368709120\n10\n0\n20\n0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers false only when the import was refused for its counts.
        const auto outcome = testing_support::RunBoundedChild(
            testing_support::MiB(100),
            [&] {
                const Outcome result = ImportBytes(dir, c.bytes);
                return result.imported || result.status != DXF_READ_COUNT_TOO_LARGE;
            },
            std::chrono::seconds(1));
        ASSERT_EQ(outcome, testing_support::ChildOutcome::Refused);
        const Outcome result = ImportBytes(dir, c.bytes);
        EXPECT_FALSE(result.imported);
        EXPECT_EQ(DxfImportStatusMessage(result.status),
                  u"The DXF file is damaged: it declares more points than it holds.");
    }
}

TEST(DxfHostileCounts, CountsTheFileCanHoldStillReadAndWhatCameBeforeStands) {
    testing_support::TempDir dir;
    // Four vertices declared, three given, room for more in the file: read
    // as dxflib reads it, with the vertices it holds.
    const std::string polyline = Drawing(
        "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n0\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n");
    const Outcome result = ImportBytes(dir, polyline);
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(result.status, 0);
    // A line before an impossible count stands, and the status says why
    // the rest is missing.
    const Outcome after = ImportBytes(
        dir, Drawing("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n0\nLWPOLYLINE\n8\n0\n90\n99999\n10\n0\n20\n0\n"));
    EXPECT_TRUE(after.imported);
    EXPECT_EQ(after.status, DXF_READ_COUNT_TOO_LARGE);
    // A negative count reserves nothing.
    const Outcome negative = ImportBytes(
        dir, Drawing("0\nLWPOLYLINE\n8\n0\n90\n-7\n70\n0\n10\n0\n20\n0\n10\n1\n20\n0\n"));
    EXPECT_EQ(negative.status, 0);
}

}  // namespace
