// Registration marks: the mark rectangle by offset type, the corner marks,
// layouts and labels, FitsInRect, three- and four-point calibration, the
// preference values with their range checks, and the auto-scan segment marks.
#include "cutter/regmarks/regmarks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../design_page.h"
#include "tests/foundation/prefs/map_prefs.h"
#include "cutter/models/brantle.h"
#include "cutter/regmarks/regmark_calibration.h"
#include "geometry/path/bezier_path.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/text/utf.h"

namespace {

// At 96 internal units per inch this is about 75.59 units, the length the expected arm positions
// are worked out from.
constexpr double kS = 20 / 25.4 * 96;  // a 20 mm mark in internal units

// The design the marks go around: (1, 1) to (3, 2) inches.
struct MarkedPage : DesignPage {
    MarkedPage() : DesignPage(1, 1, 3, 2) {}
};

// A missing mark gives "(none)" and a mark without a label gives "", so the tables can tell a
// dropped corner from an unlabelled one.
std::string Label(const CQZ_MivoObjectShape* mark) {
    return mark ? platform::Utf16ToUtf8(mark->name.view()) : "(none)";
}

// The registration correction is global state that outlives a test. Resetting it in a destructor
// also covers an early return from a failed ASSERT, so a later test doesn't convert its
// coordinates with a leftover correction.
struct CalibrationGuard {
    ~CalibrationGuard() { ResetRegistrationCorrection(); }
};

}  // namespace

// The offset here is the 0.25 inch a new set holds. Around the design it gives 1 - 0.25 = 0.75 and
// 3 + 0.25 = 3.25, and on the mat it moves each edge inwards. A page mode other than NONE replaces
// both the offset and its type.
TEST(RegMarks, MarkRectangleByOffsetType) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    const struct {
        const char* name;
        REGMARK_OFFSET_TYPE type;
        int pageMode;
        // Left, top, right, bottom in inches, the order of markRect.
        double rect[4];
    } cases[] = {
        {"objects, outside the design",
         REGMARK_OFFSET_OBJECTS,
         REGISTRATION_MARKS_NONE,
         {0.75, 0.75, 3.25, 2.25}},
        {"mat, inside it", REGMARK_OFFSET_MAT, REGISTRATION_MARKS_NONE, {0.25, 0.25, 11.75, 11.75}},
        {"objects, the page's margins",
         REGMARK_OFFSET_OBJECTS,
         REGISTRATION_MARKS_DISTANCES,
         {0.9, 0.8, 3.5, 2.4}},
        {"absolute positions",
         REGMARK_OFFSET_OBJECTS,
         REGISTRATION_MARKS_CORNERS,
         {0.5, 0.6, 5.5, 4.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkedPage page;
        page.page->registrationMarkKind = c.pageMode;
        // Both page arrays are filled in each case, so the page mode alone decides which of them
        // counts. With the margins the left edge is 1 - 0.1 = 0.9, the right 3 + 0.5 = 3.5, the
        // top 1 - 0.2 = 0.8 and the bottom 2 + 0.4 = 2.4.
        const double distances[4] = {0.1, 0.5, 0.2, 0.4};  // left, right, top, bottom
        std::copy(std::begin(distances), std::end(distances), page.page->markDistances);
        // These are x, y pairs going round from top left to top right, bottom right and bottom
        // left. The expected rectangle is the first pair and the third.
        const double corners[8] = {0.5, 0.6, 5.5, 0.6, 5.5, 4.5, 0.5, 4.5};
        std::copy(std::begin(corners), std::end(corners), page.page->markCorners);
        marks.SetOffsetType(c.type);
        ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(marks.markRect[i], c.rect[i], 1e-12) << i;
    }
    // Step positions at the build's 1,000 steps per inch, whether or not a mark is kept.
    EXPECT_NEAR(marks.stepBR.x, 5500, 1e-9);
    // Both step values belong to the last case in the table: its bottom right corner (5.5, 4.5)
    // times 1,000. A case added after it changes them.
    EXPECT_NEAR(marks.stepBR.y, 4500, 1e-9);
}

TEST(RegMarks, CornerMarksPointIntoTheRectangle) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    marks.SetLayout(REGMARK_LAYOUT_2);
    MarkedPage page;
    ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
    ASSERT_NE(marks.cornerTL, nullptr);
    const CQZ_MivoPathList& outline = marks.cornerTL->outline;
    // An ASSERT, because paths 0 and 2 are indexed below.
    ASSERT_EQ(outline.paths.size(), 3u);
    const BEZIER_PATH& arm = *outline.paths[0];
    ASSERT_GE(arm.nodes.size(), 2u);
    // The corner is at 0.75 * 96 = 72. The horizontal arm starts 6 units inside it, at 78, and
    // ends 6 units before the full mark length: 72 + 75.59 - 6 = 141.59, which is 78 + kS - 12.
    EXPECT_DOUBLE_EQ(arm.nodes.front()->x, 78);
    EXPECT_DOUBLE_EQ(arm.nodes.front()->y, 72);
    EXPECT_NEAR(arm.nodes.back()->x, 78 + kS - 12, 1e-9);
    EXPECT_FALSE(arm.closed);
    EXPECT_TRUE(outline.paths[2]->closed);  // the centre dot
    // The default line is 0.25 mm thick, and the shape's stroke width is in internal units, about
    // 0.945.
    EXPECT_NEAR(marks.cornerTL->strokeWidth, 0.25 / 25.4 * 96, 1e-12);
    // Layout 2 keeps all four corners, unlike the layouts whose names start with 3.
    for (auto* mark : marks.Corners()) EXPECT_NE(mark, nullptr);
}

// One set is rebuilt for all cases, so a corner dropped by one build has to come back in the next:
// "3t" loses the bottom right mark on a horizontal mat and the bottom left one on a vertical mat.
// The numbering turns with the orientation too.
TEST(RegMarks, ThreeMarkLayoutsKeepAndLabelTheirCorners) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    const struct {
        REGMARK_LAYOUT layout;
        int orientation;
        // "(none)" stands for a dropped corner and "" for a mark that is present but unlabelled,
        // as with layouts 3B and 4.
        const char* labels[4];  // TL, TR, BR, BL
    } cases[] = {
        {REGMARK_LAYOUT_3T, MAT_HORIZONTAL, {"2", "3", "(none)", "1"}},
        {REGMARK_LAYOUT_3T, MAT_VERTICAL, {"1", "2", "3", "(none)"}},
        {REGMARK_LAYOUT_3B, MAT_HORIZONTAL, {"(none)", "", "", ""}},
        {REGMARK_LAYOUT_3TBR, MAT_HORIZONTAL, {"2", "1", "(none)", "3"}},
        {REGMARK_LAYOUT_3TBR, MAT_VERTICAL, {"3", "2", "1", "(none)"}},
        {REGMARK_LAYOUT_4, MAT_HORIZONTAL, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "layout " << c.layout << " orientation " << c.orientation);
        MarkedPage page;
        page.document.orientation = c.orientation;
        marks.SetLayout(c.layout);
        ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
        // Corners() returns the marks in the order of the table's labels, with a null pointer for
        // a dropped one.
        const auto corners = marks.Corners();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Label(corners[i]), c.labels[i]) << i;
    }
}

// The first build succeeds on purpose. It leaves marks behind, so the failing second build has to
// clear them as well as return false.
TEST(RegMarks, NothingToCutBuildsNoMarks) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    MarkedPage page;
    ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
    // The set reads this option from the cutter it was constructed with, so changing the cutter's
    // settings affects the next build.
    cutter.settings.cutSelectionOnly = true;  // and nothing is selected
    EXPECT_FALSE(marks.BuildMarks(&page.document, page.page));
    for (auto* mark : marks.Corners()) EXPECT_EQ(mark, nullptr);
    EXPECT_TRUE(marks.FitsInRect(0, 0, 0, 0));  // no marks: nothing fails
}

TEST(RegMarks, FitsInRectTestsEachPresentCornerMark) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);  // "3t": TL, TR, BL
    MarkedPage page;
    ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
    // The marks reach half a unit past their corners (the centre dot):
    // left and top 0.75 - 0.5/96, right 3.25 + 0.5/96, bottom 2.25 + 0.5/96.
    const double left = 0.75 - 0.5 / 96, top = left;
    // In numbers the marks span from 0.74479 to 3.25521 inches across and to 2.25521 down.
    const double right = 3.25 + 0.5 / 96, bottom = 2.25 + 0.5 / 96;
    // This margin is far smaller than the dot's reach of 0.0052 inch. A check against the bare
    // corner at 0.75 would accept a left edge of 0.74489 and fail the second case.
    const double e = 1e-4;
    const struct {
        const char* name;
        double rect[4];
        bool fits;
    } cases[] = {
        {"just fits", {left - e, top - e, right + e, bottom + e}, true},
        {"left cuts TL and BL", {left + e, top - e, right + e, bottom + e}, false},
        {"top cuts TL and TR", {left - e, top + e, right + e, bottom + e}, false},
        {"right cuts TR", {left - e, top - e, right - e, bottom + e}, false},
        {"bottom cuts BL", {left - e, top - e, right + e, bottom - e}, false},
        // The absent BR mark is not tested: only the bottom right corner is cut off.
        {"bottom right only", {left - e, top - e, right + e, bottom + e}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marks.FitsInRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]), c.fits);
    }
}

// The designed and measured step positions are written straight into the set, so no marks are
// built. The designed marks span 1 by 0.5 inch, which puts their centre at (0.5, 0.25).
TEST(RegMarks, ThreePointCalibrationFromMeasuredMarks) {
    CalibrationGuard guard;
    CQZ_MivoCutter_Brantle cutter;  // 1,000 steps per inch
    CQZ_MivoRegMarks marks(&cutter);
    marks.stepTL = {0, 0};
    marks.stepTR = {1000, 0};
    marks.stepBR = {1000, 500};
    const struct {
        const char* name;
        POINT_2D mTL, mTR, mBR;
        // The offset is the measured centre, halfway between top left and bottom right, minus the
        // designed one. When stretched, the centre is (100 + 1110) / 2 = 605 steps, so 0.605 - 0.5
        // = 0.105. When turned, it is (-0.25, 0.5), which gives (-0.75, 0.25).
        REGISTRATION_CORRECTION expected;
    } cases[] = {
        {"same as designed", {0, 0}, {1000, 0}, {1000, 500}, {1, 1, 0.5, 0.25, 0, 0, 0}},
        // 1 % longer along X and 0.1 inch further right.
        {"stretched and shifted",
         {100, 0},
         {1110, 0},
         {1110, 500},
         {1.01, 1, 0.5, 0.25, 0, 0.105, 0}},
        // Turned a quarter about the top left mark.
        {"turned", {0, 0}, {0, 1000}, {-500, 1000}, {1, 1, 0.5, 0.25, 270, -0.75, 0.25}},
    };
    // The correction isn't reset between cases, so each calibration has to replace the previous
    // one: the turned case expects a scale of 1 straight after 1.01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marks.measuredTL = c.mTL;
        marks.measuredTR = c.mTR;
        marks.measuredBR = c.mBR;
        marks.CalibrateThreePoint();
        const REGISTRATION_CORRECTION& r = GetRegistrationCorrection();
        EXPECT_NEAR(r.scaleX, c.expected.scaleX, 1e-12);
        EXPECT_NEAR(r.scaleY, c.expected.scaleY, 1e-12);
        EXPECT_NEAR(r.centreX, c.expected.centreX, 1e-12);
        EXPECT_NEAR(r.centreY, c.expected.centreY, 1e-12);
        EXPECT_NEAR(r.angle, c.expected.angle, 1e-9);
        EXPECT_NEAR(r.offsetX, c.expected.offsetX, 1e-12);
        EXPECT_NEAR(r.offsetY, c.expected.offsetY, 1e-12);
    }
    // The calibration puts the designed top right mark where it was measured.
    double x = 0, y = 0;
    // This uses the correction left by the turned case, which therefore has to stay last. 96 units
    // are 1 inch, the designed top right mark, and it was measured at (0, 1000).
    cutter.DesignToDevice(96, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 1000, 1e-9);
}

TEST(RegMarks, CalibrateChoosesTheMethodByPageModeAndLayout) {
    CalibrationGuard guard;
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    marks.stepTL = {0, 0};
    marks.stepTR = {1000, 0};
    marks.stepBR = {1000, 500};
    marks.stepBL = {0, 500};
    marks.measuredTL = {0, 0};
    marks.measuredTR = {1020, 0};
    marks.measuredBR = {1020, 490};
    // The measured bottom left mark lies outside the other three so that the two methods give
    // different results. It widens the X span from 1020 to 1030 steps and the Y span from 490 to
    // 495.
    marks.measuredBL = {-10, 495};
    MarkedPage page;
    const struct {
        const char* name;
        int pageMode;
        REGMARK_LAYOUT layout;
        double scaleX, scaleY;
    } cases[] = {
        // Three marks: 1.02 / 1, 0.49 / 0.5.
        {"three-point", REGISTRATION_MARKS_NONE, REGMARK_LAYOUT_3T, 1.02, 0.98},
        // Four marks: (1.02 - -0.01) / 1, (0.495 - 0) / 0.5.
        {"four-point", REGISTRATION_MARKS_CORNERS, REGMARK_LAYOUT_3T, 1.03, 0.99},
        {"3b leaves it", REGISTRATION_MARKS_NONE, REGMARK_LAYOUT_3B, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "3b" case expects 1 and 1 because Calibrate leaves the correction alone. Without
        // this reset it would still see 1.03 and 0.99 from the case before.
        ResetRegistrationCorrection();
        // The absolute corner mode takes precedence over the layout: with the same 3T layout it
        // switches from the three-point to the four-point method.
        page.page->registrationMarkKind = c.pageMode;
        marks.SetLayout(c.layout);
        marks.Calibrate(&page.document);
        EXPECT_NEAR(GetRegistrationCorrection().scaleX, c.scaleX, 1e-12);
        EXPECT_NEAR(GetRegistrationCorrection().scaleY, c.scaleY, 1e-12);
        EXPECT_NEAR(GetRegistrationCorrection().angle, 0, 1e-12);
    }
}

// The two kinds of set treat a bad value differently. For a size of 150 the plain set keeps its
// 20, while the auto-scan set moves to its upper limit of 100.
TEST(RegMarks, SettersKeepOrClampOutOfRangeValues) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    CQZ_MivoRegMarks_AutoScan scan(&cutter);
    scan.ResetDefaults();
    marks.SetSize(150);
    EXPECT_DOUBLE_EQ(marks.GetSize(), 20.0);
    scan.SetSize(150);
    EXPECT_DOUBLE_EQ(scan.GetSize(), 100.0);
    // The auto-scan set clamps at the lower end too, here to 0.38.
    scan.SetThickness(0.1);
    EXPECT_DOUBLE_EQ(scan.GetThickness(), 0.38);
    marks.SetSensitivity(25);
    EXPECT_EQ(marks.GetSensitivity(), 19);
    marks.SetSegmentSpacingY(-1);
    EXPECT_DOUBLE_EQ(marks.GetSegmentSpacingY(), 500.0);
    // A refused pair is reported through the return value.
    EXPECT_FALSE(marks.SetSpareLength(0, 5));
    EXPECT_TRUE(marks.SetSpareLength(3, 1));
    // The offset is held in inches, although the auto-scan default is 20 mm.
    EXPECT_DOUBLE_EQ(scan.GetOffset(), 20 / 25.4);
}

TEST(RegMarks, PreferenceValuesRoundTripAndOutOfRangeOnesAreIgnored) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks marks(&cutter);
    MapPrefs prefs;
    marks.LoadFromPrefs(u"rm", prefs);  // nothing stored: nothing changes
    EXPECT_DOUBLE_EQ(marks.GetSize(), 20.0);

    // Each value differs from what a new set holds, so the second set below can only get them from
    // the preferences.
    marks.SetSize(12);
    marks.SetSegmentSpacingY(250);
    // Negative sensitivities are in range and have to survive the round trip.
    marks.SetSensitivity(-3);
    marks.SetOffsetType(REGMARK_OFFSET_MAT);
    marks.SaveToPrefs(u"rm", prefs);
    EXPECT_DOUBLE_EQ(prefs.doubles["rm_size"], 12);
    // The offset type is stored as its number, so renumbering the enum would change the meaning of
    // saved preferences.
    EXPECT_EQ(prefs.ints["rm_offset_type"], 2);
    CQZ_MivoRegMarks back(&cutter);
    back.LoadFromPrefs(u"rm", prefs);
    EXPECT_DOUBLE_EQ(back.GetSize(), 12);
    EXPECT_DOUBLE_EQ(back.GetSegmentSpacingY(), 250);
    EXPECT_EQ(back.GetSensitivity(), -3);
    EXPECT_EQ(back.GetOffsetType(), REGMARK_OFFSET_MAT);

    // Stored values outside their ranges fall back to what the set holds.
    prefs.doubles["rm_size"] = 0;
    // NaN compares false with everything, so a check that only rejects values below the minimum or
    // above the maximum would let it through.
    prefs.doubles["rm_thick"] = NAN;
    prefs.doubles["rm_offset"] = 1e300;
    prefs.doubles["rm_segx"] = 0;
    prefs.doubles["rm_segy"] = 0;
    prefs.ints["rm_sens"] = 1000;
    prefs.ints["rm_offset_type"] = 7;
    // A new set holds the defaults, so each expected value below is the default that stayed in
    // place when the stored one was rejected.
    CQZ_MivoRegMarks fresh(&cutter);
    fresh.LoadFromPrefs(u"rm", prefs);
    EXPECT_DOUBLE_EQ(fresh.GetSize(), 20.0);
    EXPECT_DOUBLE_EQ(fresh.GetThickness(), 0.25);
    EXPECT_DOUBLE_EQ(fresh.GetOffset(), 0.25);
    EXPECT_DOUBLE_EQ(fresh.GetSegmentSpacingX(), 500.0);
    EXPECT_DOUBLE_EQ(fresh.GetSegmentSpacingY(), 500.0);
    EXPECT_EQ(fresh.GetSensitivity(), 19);
    EXPECT_EQ(fresh.GetOffsetType(), REGMARK_OFFSET_OBJECTS);
}

// The length is split into equal parts no longer than the wanted spacing, with marks only between
// the parts. 960 / 480 gives 2 parts and one mark. 1000 / 480 is 2.08, rounded up to 3 parts and
// two marks, with 333.3 units or 88.19 mm actually used.
TEST(RegMarks, AutoScanSegmentMarksAlongTheFeed) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks_AutoScan scan(&cutter);
    MarkedPage page;
    scan.SetSegmentMarksY(true);
    const struct {
        const char* name;
        // Both are in internal units, while the spacing the set holds and reports is in
        // millimetres.
        double length, spacingUnits;
        std::vector<double> at;  // from the start
        double usedMm;
    } cases[] = {
        {"even", 960, 480, {480}, 127.0},
        {"rounded up", 1000, 480, {1000.0 / 3, 2000.0 / 3}, 1000.0 / 3 / 96 * 25.4},
        {"spacing of the whole length", 400, 480, {}, 400.0 / 96 * 25.4},
        // A spacing under one unit (a stored 0) never reaches the division.
        {"zero spacing", 1000, 0, {}, -1},
        {"tiny spacing", 1000, 0.5, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One set serves all cases, so the marks of the previous case are dropped before the new
        // ones are counted.
        scan.ClearMarks();
        // -1 shows whether the build wrote the field. The zero and tiny spacings expect it
        // untouched.
        scan.segmentSpacingUsed = -1;
        // Writing the field directly bypasses the setter. 480 units become 127 mm.
        scan.segmentSpacingY = c.spacingUnits / 96 * 25.4;
        // Left, top, right, bottom in internal units, unlike markRect, which is in inches.
        const double rect[4] = {100, 50, 100 + c.length, 450};
        scan.BuildSegmentMarksY(rect, &page.document);
        ASSERT_EQ(scan.segmentsTop.size(), c.at.size());
        ASSERT_EQ(scan.segmentsBottom.size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            double x, y, w, h;
            scan.segmentsTop[i]->GetPosition(x, y);
            scan.segmentsTop[i]->GetSize(w, h);
            // GetPosition gives the mark's left edge in inches, so half the width is added to
            // compare its centre, in units, with the wanted place.
            EXPECT_NEAR((x + w / 2) * 96, 100 + c.at[i], 1e-6);
            EXPECT_NEAR(y * 96, 50, 1e-9);
        }
        EXPECT_NEAR(scan.segmentSpacingUsed, c.usedMm, 1e-9);
    }
}

TEST(RegMarks, AutoScanMarksAreFourCornersWithoutLabels) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoRegMarks_AutoScan scan(&cutter);
    scan.ResetDefaults();  // offset 20 mm
    MarkedPage page;
    ASSERT_TRUE(scan.BuildMarks(&page.document, page.page));
    // Unlike the plain set's marks, which have three paths each, an auto-scan mark is a single
    // L-shaped path.
    for (auto* mark : scan.Corners()) {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(Label(mark), "");
        ASSERT_EQ(mark->outline.paths.size(), 1u);
    }
    // The corner itself is the middle point of the L.
    const BEZIER_PATH& tl = *scan.cornerTL->outline.paths[0];
    // About 20.41 units: 1 - 0.7874 = 0.2126 inch, times 96.
    const double corner = (1 - 20 / 25.4) * 96;  // the design at 1 inch, offset 20 mm outside
    EXPECT_NEAR(tl.nodes[1]->x, corner, 1e-9);
    EXPECT_NEAR(tl.nodes[1]->y, corner, 1e-9);
    EXPECT_EQ(scan.arrowMark, nullptr);
}
