// The printable area of the paper on the mat, upright on a vertical mat and
// turned on a horizontal one, and the registration marks placed by the
// paper, which must land inside that same area whichever way the paper lies.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "cutter/models/brantle.h"
#include "cutter/regmarks/regmarks.h"
#include "device/printing/printer_settings.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "workspace/window/print_paper.h"

namespace {

// A 4 x 6 inch paper whose four margins differ, on a mat 5 wide and 12 high.
class PrintPaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        paper.paperWidth = 4.0;
        paper.paperHeight = 6.0;
        paper.marginLeft = 0.1;
        paper.marginTop = 0.2;
        paper.marginRight = 0.3;
        paper.marginBottom = 0.4;
        document.matWidth = 5000;
        document.matHeight = 12000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{96, 96, 192, 192});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        ASSERT_TRUE(document.currentPage->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    }
    CQZ_MivoRegMarks& Marks() { return static_cast<CQZ_MivoRegMarks&>(*cutter.GetRegMarks()); }

    CQZ_Printer paper;
    PROJECT_DOCUMENT document;
    CQZ_MivoCutter_Brantle cutter;
};

TEST_F(PrintPaperTest, ThePrintableAreaTurnsWithAHorizontalMat) {
    struct CASE {
        const char* label;
        std::int32_t orientation;
        std::array<double, 4> area;
    };
    const CASE cases[] = {
        // From the left and top margins to the right and bottom ones.
        {"vertical", MAT_VERTICAL, {0.1, 0.2, 3.7, 5.6}},
        // The paper's top along the mat's left edge, its right edge on the
        // mat's bottom: x over the paper's printable height from the top
        // margin, y from 12 - 4 + 0.1 to 12 - 0.3.
        {"horizontal", MAT_HORIZONTAL, {0.2, 8.1, 5.6, 11.7}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        document.orientation = c.orientation;
        const std::array<double, 4> area = PrintableAreaOnMat(paper, document);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(area[i], c.area[i], 1e-12) << i;
    }
}

// Marks placed by the paper sit just inside its printable area: they fit
// the area the print checks them against for the mat's orientation, and a
// paper left upright on a horizontal mat would not hold them.
TEST_F(PrintPaperTest, MarksPlacedByThePaperFitItsAreaOnTheMatEitherWay) {
    Marks().SetOffsetType(REGMARK_OFFSET_PAGE);
    for (const std::int32_t orientation : {MAT_VERTICAL, MAT_HORIZONTAL}) {
        SCOPED_TRACE(orientation);
        document.orientation = orientation;
        ASSERT_TRUE(BuildMarksOnPaper(Marks(), document, paper));
        const std::array<double, 4> area = PrintableAreaOnMat(paper, document);
        EXPECT_TRUE(Marks().FitsInRect(area[0], area[1], area[2], area[3]));
        // Inside by the marks' offset on every side.
        const double offset = Marks().offset;
        EXPECT_NEAR(Marks().markRect[0], area[0] + offset, 1e-9);
        EXPECT_NEAR(Marks().markRect[1], area[1] + offset, 1e-9);
        EXPECT_NEAR(Marks().markRect[2], area[2] - offset, 1e-9);
        EXPECT_NEAR(Marks().markRect[3], area[3] - offset, 1e-9);
    }
    document.orientation = MAT_VERTICAL;
    const std::array<double, 4> upright = PrintableAreaOnMat(paper, document);
    document.orientation = MAT_HORIZONTAL;
    ASSERT_TRUE(BuildMarksOnPaper(Marks(), document, paper));
    EXPECT_FALSE(Marks().FitsInRect(upright[0], upright[1], upright[2], upright[3]));
}

}  // namespace
