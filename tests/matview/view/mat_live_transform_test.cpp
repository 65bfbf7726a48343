// Live move, resize, scale and rotation of the selection during a drag:
// snapping to object lines and the grid, keeping the selection on the mat,
// the 45-degree constraint, the handles and the aspect lock, the minimum
// size, the angle step and the rotation text, the readout, and that many
// moves end exactly where one move ends.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "editing/snap/snap_lines.h"
#include "mat_input_fixture.h"
#include "mat_test_objects.h"
#include "support/user_locale.h"

using namespace platform;

namespace {

// Tests give positions and sizes in inches, while GetBounds and the snap distances count 96 units
// to the inch, so an edge at 5 inches lies at 480 units.
constexpr double kUnits = 96.0;

// Hands out a copy of the public settings at each query, so a test can change the fields between
// two drags and the next query sees the new values.
class SnapSettingsFake : public CQZ_SnapSettingsService {
public:
    SNAP_SETTINGS GetSnapSettings() override { return settings; }
    SNAP_SETTINGS settings;
};

// The preferences are global and outlive a test, so the fixture saves the three that the tests
// change and puts them back on destruction. Everything else it touches belongs to the view, the
// page or the fake.
struct LiveFixture : MatInputFixture {
    LiveFixture() {
        CQZ_Preferences& p = CQZ_Preferences::Global();
        // The values fill the struct by position, so their order has to match the members of
        // saved: keepOnMat, freeTransform, angleStep.
        saved = {p.keep_drag_objects_on_mat, p.keep_proportions_free_transform, p.angle_constrain};
        // Only the address of the member is registered, so the fake has to stay alive for as long
        // as the service is set.
        SetSnapSettingsService(&snap);
        view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
    }
    ~LiveFixture() override {
        // The service is unregistered here because snap is destroyed right after this body and the
        // registered pointer would dangle.
        SetSnapSettingsService(nullptr);
        CQZ_Preferences& p = CQZ_Preferences::Global();
        p.keep_drag_objects_on_mat = saved.keepOnMat;
        p.keep_proportions_free_transform = saved.freeTransform;
        p.angle_constrain = saved.angleStep;
        // The key state is shared by the process. Releasing Ctrl here keeps a test that stopped
        // with the key down from switching on the angle step in a later one.
        platform::headless::KeyUp(VK_CONTROL);
    }
    // A refused add is reported without stopping the test, and the object is returned either way,
    // so calls can be nested in a declaration.
    CQZ_MivoObject* Add(CQZ_MivoObject* object) {
        EXPECT_TRUE(page->AddObject(object, ADD_OBJECT_NONE, nullptr));
        return object;
    }
    // Selects the object and begins a drag as the tools do: the transform
    // states saved, the object lines of the others built, the start size.
    // Every drag starts from where the test put the objects.
    void BeginDrag(CQZ_MivoObject* object) {
        // The previous table row leaves its drag open. It is undone before Clear, while the
        // dragged object is still in the selection, so that each row starts from the original
        // transform and not from the last result.
        if (Selection().transformInProgress) Selection().RestoreTransform();
        page->selection->Clear();
        page->selection->Add(object, false, false);
        Selection().BeginTransform();
        SNAP_LINES lines = SnapLinesOf(*page);
        lines.Clear();
        lines.Build(page);
        // The two reference fields receive the size at the start of the drag. They have to be
        // taken after the object is selected and before the first live call.
        Selection().GetSize(view.scaleRefX, view.scaleRefY);
    }
    // The cast is unchecked, so it relies on the page's selection really being a SELECTION_SET.
    SELECTION_SET& Selection() { return *static_cast<SELECTION_SET*>(page->selection.get()); }
    // GetBounds answers in units and this returns inches, which is why the snapping tests multiply
    // by kUnits again before comparing.
    BOX_2D Bounds() {
        BOX_2D b;
        Selection().GetBounds(b, SELECTION_BOUNDS_ALL);
        return {b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
    }

    struct {
        bool keepOnMat, freeTransform;
        double angleStep;
    } saved{};
    SnapSettingsFake snap;
};

// The rows at 9 and 11 units bracket the tolerance from both sides. The dragged width of 144
// differs from the 96 between the two lines, so only one edge can be near a line at a time: with
// the left edge on 480, the right one is at 624, 48 away from 576.
TEST_F(LiveFixture, MoveSnapsToObjectLinesWithinTheTolerance) {
    // The other object's left edge is at 480 units (5 inches), its right
    // edge at 576; the dragged one is an inch wide.
    Add(MatRectShape(5, 8, 6, 9));
    // The dragged one is an inch and a half wide (144 units).
    CQZ_MivoObject* dragged = Add(MatRectShape(1, 1, 2.5, 2));
    snap.settings.snapToObjects = true;
    struct Case {
        const char* name;
        double leftUnits;    // proposed left edge
        double expectUnits;  // left edge after the move
    } cases[] = {
        {"left edge 9 right of a line snaps onto it", 489, 480},
        {"left edge 9 left of a line snaps onto it", 471, 480},
        {"left edge 11 right of a line stays", 491, 491},
        {"left edge 11 left of a line stays", 469, 469},
        {"right edge 9 short of a line snaps the right edge", 480 - 144 - 9, 480 - 144},
        {"right edge 9 past a line snaps the right edge", 576 - 144 + 9, 576 - 144},
        {"nothing near stays", 300, 300},
    };
    // For the row 9 short of a line, the proposed left edge is 327 and the right edge 471. The
    // right edge snaps to 480, which puts the left edge at 336.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginDrag(dragged);
        view.MoveSelectionLive(c.leftUnits / kUnits, 3.0, MAT_MOVE_X | MAT_MOVE_Y);
        EXPECT_NEAR(Bounds().x0 * kUnits, c.expectUnits, 1e-9);
        // The y axis must stay untouched: the edges at 288 and 384 units are far from the other
        // object's horizontal lines at 768 and 864.
        EXPECT_NEAR(Bounds().y0, 3.0, 1e-12);
    }
}

// In the centre rows the left edge is proposed at 439, so the centre is at 535 and the right edge
// at 631. Only the centre is close to a line, 7 past 528, so the result of 432 can come from
// centre snapping alone, and with that setting off the object stays at 439.
TEST_F(LiveFixture, MoveSnapsTheRightEdgeAndTheCentre) {
    Add(MatRectShape(5, 8, 6, 9));  // lines at x 480 and 576, centre 528
    CQZ_MivoObject* dragged = Add(MatRectShape(1, 1, 3, 2));  // two inches wide
    struct Case {
        const char* name;
        bool centers;
        double leftUnits, expectUnits;
    } cases[] = {
        {"right edge 8 before the line at 576", false, 576 - 192 - 8, 576 - 192},
        {"centre 7 after the centre line", true, 528 - 96 + 7, 528 - 96},
        {"centre ignored without centre snapping", false, 528 - 96 + 7, 528 - 96 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are written before BeginDrag in each row, so they are in place when the
        // object lines are built as well as when the move asks for them.
        snap.settings.snapToObjects = true;
        snap.settings.snapToCenters = c.centers;
        BeginDrag(dragged);
        view.MoveSelectionLive(c.leftUnits / kUnits, 4.0, MAT_MOVE_X | MAT_MOVE_Y);
        EXPECT_NEAR(Bounds().x0 * kUnits, c.expectUnits, 1e-9);
    }
}

// The object line is deliberately the closer one, so a rule that simply took the nearest line
// would move the left edge to 484.8 and fail.
TEST_F(LiveFixture, GridHitWinsOverAnObjectLine) {
    Add(MatRectShape(5.05, 8, 6, 9));  // an object line at 484.8
    CQZ_MivoObject* dragged = Add(MatRectShape(1, 1, 2, 2));
    snap.settings.snapToObjects = true;
    snap.settings.snapToGrid = true;
    snap.settings.gridStep = 1.0;
    BeginDrag(dragged);
    // 483 lies 3 from the grid line at 480 and 1.8 from the object line.
    view.MoveSelectionLive(483 / kUnits, 3.0, MAT_MOVE_X | MAT_MOVE_Y);
    EXPECT_NEAR(Bounds().x0 * kUnits, 480, 1e-9);
}

// Keeping on the mat does not mean fully inside: the object may go out until its opposite edge
// touches the mat's edge. With a width of 2 the smallest x is therefore -2, and with a height of 1
// the smallest y is -1.
TEST_F(LiveFixture, KeepOnMatStopsAtTheMatEdges) {
    CQZ_MivoObject* dragged = Add(MatRectShape(1, 1, 3, 2));  // 2 x 1 inches
    CQZ_Preferences::Global().keep_drag_objects_on_mat = true;
    struct Case {
        const char* name;
        double x, y, expectX, expectY;
    } cases[] = {
        {"far left: the right edge on the mat's left edge", -50, 3, -2, 3},
        {"far up: the bottom edge on the mat's top edge", 3, -50, 3, -1},
        {"far right: the left edge on the mat's right edge", 50, 3, view.moveLimits[2], 3},
        {"far down", 3, 50, 3, view.moveLimits[3]},
        {"inside the mat stays", 4, 5, 4, 5},
    };
    // The table reads moveLimits once, before the first drag, so the limits have to be set by then
    // and stay the same for all rows. They are in inches, like Bounds().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginDrag(dragged);
        view.MoveSelectionLive(c.x, c.y, MAT_MOVE_X | MAT_MOVE_Y);
        EXPECT_NEAR(Bounds().x0, c.expectX, 1e-12);
        EXPECT_NEAR(Bounds().y0, c.expectY, 1e-12);
    }
}

// The direction goes to the nearest multiple of 45 degrees and the full length of the move is
// kept, not its projection. For (10, 3) the angle is 16.7 degrees, so the move turns horizontal
// with a length of 10.44 units rather than 10.
TEST_F(LiveFixture, FortyFiveDegreeConstraintKeepsTheLength) {
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 3, 3));
    struct Case {
        const char* name;
        double dx, dy;
        double angleDegrees;  // of the move that results
    } cases[] = {
        {"(10, 3) becomes horizontal", 10, 3, 0},
        {"(3, 10) becomes vertical", 3, 10, 90},
        {"(10, 9) becomes diagonal", 10, 9, 45},
        {"(-10, 3) becomes horizontal to the left", -10, 3, 180},
        {"(10, -6) becomes diagonal upwards", 10, -6, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginDrag(dragged);
        view.MoveSelectionLive(2 + c.dx / kUnits, 2 + c.dy / kUnits,
                               MAT_MOVE_X | MAT_MOVE_Y | MAT_MOVE_45_DEGREES);
        const double length = std::hypot(c.dx, c.dy) / kUnits;
        // Because y grows downwards, a negative angle points up: (10, -6) lies at about -31
        // degrees and goes to -45.
        const double rad = c.angleDegrees * M_PI / 180.0;
        EXPECT_NEAR(Bounds().x0, 2 + length * std::cos(rad), 1e-9);
        EXPECT_NEAR(Bounds().y0, 2 + length * std::sin(rad), 1e-9);
    }
}

// The target (5, 6) is the same in each row, so a coordinate whose flag is missing has to be
// ignored and the start value 2 kept.
TEST_F(LiveFixture, OneAxisMovesKeepTheOtherAxis) {
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 3, 3));
    struct Case {
        std::int32_t flags;
        double expectX, expectY;
    } cases[] = {{MAT_MOVE_X, 5, 2}, {MAT_MOVE_Y, 2, 6}, {MAT_MOVE_X | MAT_MOVE_Y, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BeginDrag(dragged);
        view.MoveSelectionLive(5, 6, c.flags);
        EXPECT_NEAR(Bounds().x0, c.expectX, 1e-12);
        EXPECT_NEAR(Bounds().y0, c.expectY, 1e-12);
    }
}

// Runs the drag step by step and in one step from the same start and
// compares the objects' transforms exactly.
void ExpectManyStepsEqualOne(LiveFixture& f, CQZ_MivoObject* object,
                             const std::function<void(int step, int steps)>& drag) {
    // Both runs share this one BeginDrag. The exact match holds only if each live call works from
    // the transform saved at the start of the drag; building on the previous step would gather
    // rounding errors over 200 steps.
    f.BeginDrag(object);
    for (int i = 1; i <= 200; ++i) drag(i, 200);
    // The results are copied before RestoreTransform, which puts the object back to its start.
    const MATRIX_3X3 many = object->transform;
    const BOX_2D manyBounds = f.Bounds();
    f.Selection().RestoreTransform();
    // With step 1 of 1 the drag asks for the full amount at once, as step 200 of 200 did.
    drag(1, 1);
    for (int r = 0; r < 3; ++r) {
        // EXPECT_EQ is meant here: a tolerance would hide the drift this check is looking for.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(object->transform.Get().m[r][c], many.m[r][c]);
    }
    EXPECT_EQ(f.Bounds().x0, manyBounds.x0);
    EXPECT_EQ(f.Bounds().y1, manyBounds.y1);
}

TEST_F(LiveFixture, ManyMovesEndExactlyWhereOneMoveEnds) {
    CQZ_MivoObject* dragged = Add(MatRectShape(1.3, 1.7, 2.9, 2.2));
    const struct {
        const char* name;
        std::function<void(int, int)> drag;
    } cases[] = {
        {"move",
         [&](int i, int n) {
             // Each lambda passes the total since the start of the drag, never the difference from
             // the last step. Here the target runs from (1.3, 1.7) to (5.67, 3.81).
             view.MoveSelectionLive(1.3 + 4.37 * i / n, 1.7 + 2.11 * i / n, MAT_MOVE_X | MAT_MOVE_Y);
         }},
        {"resize",
         [&](int i, int n) {
             view.ResizeSelectionLive(0, 0, 1.91 * i / n, 0.77 * i / n, false,
                                      MAT_HANDLE_BOTTOM_RIGHT);
         }},
        {"rotate",
         [&](int i, int n) {
             const double a = 1.234 * i / n;
             view.RotateSelectionLive(std::cos(a), std::sin(a), MAT_ROTATE);
         }},
        {"scale",
         [&](int i, int n) {
             const double factor = 1 + 0.7 * i / n;
             view.ScaleSelectionLive(factor, factor, false,
                                     MAT_HANDLE_BOTTOM_RIGHT | MAT_HANDLE_CENTERED);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectManyStepsEqualOne(*this, dragged, c.drag);
    }
}

// The growth is given as right and bottom amounts in each row, and the handle flag decides which
// edges take it: with the top-left handle, a growth of 1 moves the left edge from 2 to 1. When
// centred, the growth applies on both sides, so a width of 2 becomes 4.
TEST_F(LiveFixture, ResizeMovesTheEdgesOfItsHandle) {
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 4, 3));  // 2 x 1 at (2, 2)
    struct Case {
        const char* name;
        std::int32_t flags;
        double growLeft, growTop, growRight, growBottom;
        BOX_2D expect;
    } cases[] = {
        {"bottom-right grows right and down", MAT_HANDLE_BOTTOM_RIGHT, 0, 0, 1, 0.5, {2, 2, 5, 3.5}},
        {"top-left grows left and up", MAT_HANDLE_TOP_LEFT, 0, 0, 1, 0.5, {1, 1.5, 4, 3}},
        {"top-right grows right and up", MAT_HANDLE_TOP_RIGHT, 0, 0, 1, 0.5, {2, 1.5, 5, 3}},
        {"bottom-left grows left and down", MAT_HANDLE_BOTTOM_LEFT, 0, 0, 1, 0.5, {1, 2, 4, 3.5}},
        {"about the centre both sides move", MAT_HANDLE_BOTTOM_RIGHT | MAT_HANDLE_CENTERED, 0, 0, 1,
         0.5, {1, 1.5, 5, 3.5}},
        {"shrinking below the minimum stops at 0.005", MAT_HANDLE_BOTTOM_RIGHT, 0, 0, -5, -3,
         {2, 2, 2.005, 2.005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginDrag(dragged);
        view.ResizeSelectionLive(c.growLeft, c.growTop, c.growRight, c.growBottom, false, c.flags);
        const BOX_2D b = Bounds();
        EXPECT_NEAR(b.x0, c.expect.x0, 1e-9);
        EXPECT_NEAR(b.y0, c.expect.y0, 1e-9);
        EXPECT_NEAR(b.x1, c.expect.x1, 1e-9);
        EXPECT_NEAR(b.y1, c.expect.y1, 1e-9);
    }
}

// The expected sizes follow from the start size of 2 x 1. A corner drag that changes the width to
// 4 gives the height 2; if only the height changes, to 2, the width becomes 4. Without the
// caller's lock, both the preference and the object's own flag are needed.
TEST_F(LiveFixture, AspectLockFollowsTheChangedSide) {
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 4, 3));  // ratio 2 : 1
    struct Case {
        const char* name;
        bool keepAspect, freeTransformPref, objectKeeps;
        std::int32_t flags;
        double growRight, growBottom;
        double expectW, expectH;
    } cases[] = {
        {"corner: the width decides", true, false, false, MAT_HANDLE_BOTTOM_RIGHT, 2, 0, 4, 2},
        {"corner with an unchanged width: the height decides", true, false, false,
         MAT_HANDLE_BOTTOM_RIGHT, 0, 1, 4, 2},
        {"side handle: the height follows", true, false, false, MAT_HANDLE_MIDDLE_RIGHT, 1, 0, 3,
         1.5},
        {"bottom handle: the width follows", true, false, false, MAT_HANDLE_BOTTOM_MIDDLE, 0, 1, 4,
         2},
        {"free: no lock", false, false, false, MAT_HANDLE_BOTTOM_RIGHT, 2, 0, 4, 1},
        {"the preference alone does not lock", false, true, false, MAT_HANDLE_BOTTOM_RIGHT, 2, 0,
         4, 1},
        {"the preference and the object's flag lock", false, true, true, MAT_HANDLE_BOTTOM_RIGHT,
         2, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Preferences::Global().keep_proportions_free_transform = c.freeTransformPref;
        dragged->keepAspectRatio = c.objectKeeps;
        BeginDrag(dragged);
        view.ResizeSelectionLive(0, 0, c.growRight, c.growBottom, c.keepAspect, c.flags);
        double w = 0, h = 0;
        // Unlike GetBounds, GetSize answers in inches, so the values are compared without kUnits.
        Selection().GetSize(w, h);
        EXPECT_NEAR(w, c.expectW, 1e-9);
        EXPECT_NEAR(h, c.expectH, 1e-9);
    }
}

TEST_F(LiveFixture, ResizeSnapsTheMovingEdge) {
    Add(MatRectShape(5, 8, 6, 9));  // a line at x 480
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 4, 3));
    snap.settings.snapToObjects = true;
    BeginDrag(dragged);
    // The right edge proposed at 4.95 inches (475.2) snaps to 480.
    view.ResizeSelectionLive(0, 0, 0.95, 0, false, MAT_HANDLE_MIDDLE_RIGHT);
    EXPECT_NEAR(Bounds().x1 * kUnits, 480, 1e-9);
    // The opposite edge has to stay, which shows that the snap stretched the object to a width of
    // 3 and did not shift it.
    EXPECT_NEAR(Bounds().x0, 2, 1e-12);
}

// The wanted angle is passed negated, and the answer is brought into the range from 0 up to 360.
// For 30.7 with the step of 15, -30.7 becomes -30 and is shown as 330; without the step it is
// 329.3. Zero must answer 0, not 360.
TEST_F(LiveFixture, RotationAngleStepAndText) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 4, 3));
    CQZ_Preferences::Global().angle_constrain = 15;
    struct Case {
        const char* name;
        bool ctrl;
        double angle;  // wanted rotation, degrees
        double shown;  // what RotateSelectionBy answers
    } cases[] = {
        {"30.7 with the step gives 30", true, 30.7, 330},
        {"-30.7 with the step gives -30", true, -30.7, 30},
        {"without Ctrl no step", false, 30.7, 360 - 30.7},
        {"zero shows 0", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ctrl) {
            platform::headless::KeyDown(VK_CONTROL);
        } else {
            platform::headless::KeyUp(VK_CONTROL);
        }
        // The queued key message has to be handled before the rotation, or the row would still run
        // with the previous state of Ctrl.
        platform::headless::PumpMessages();
        BeginDrag(dragged);
        view.rotationStart = 0;
        EXPECT_NEAR(view.RotateSelectionBy(-c.angle), c.shown, 1e-9);
    }
    platform::headless::KeyUp(VK_CONTROL);
    platform::headless::PumpMessages();
    // A pointer at -30 degrees from the centre turns the selection by 30.
    BeginDrag(dragged);
    // With the start angle at 0, the pointer's angle is itself the rotation: -30 degrees is shown
    // as 330.00.
    view.rotationStart = 0;
    view.RotateSelectionLive(std::cos(-M_PI / 6), std::sin(-M_PI / 6), MAT_ROTATE);
    EXPECT_EQ(commands.rotationText, u"Rotate (330.00)");
}

// Each flag must change one side of the 2 x 1 bounds and leave the other alone. Only whether a
// side changed is tested, not by how much.
TEST_F(LiveFixture, SkewFlagsPickTheDirection) {
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 4, 3));
    struct Case {
        std::int32_t flags;
        bool widthChanges, heightChanges;
    } cases[] = {
        {MAT_SKEW_HORIZONTAL, true, false},
        {MAT_SKEW_VERTICAL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BeginDrag(dragged);
        view.rotationStart = 0;
        view.RotateSelectionLive(std::cos(-M_PI / 6), std::sin(-M_PI / 6), c.flags);
        double w = 0, h = 0;
        Selection().GetSize(w, h);
        EXPECT_EQ(std::fabs(w - 2) > 1e-6, c.widthChanges);
        EXPECT_EQ(std::fabs(h - 1) > 1e-6, c.heightChanges);
    }
}

// The stored geometry stays in inches and only the text is converted: x at 1 inch reads 25.40 in
// millimetres and 2.54 in centimetres. Position and size both have two decimals.
TEST_F(LiveFixture, ReadoutShowsPositionAndSizeInDisplayUnits) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    CQZ_MivoObject* dragged = Add(MatRectShape(2, 2, 3, 2.5));
    struct Case {
        std::int32_t units;
        const char16_t* text;
    } cases[] = {
        {UNITS_INCHES, u"1.00,2.00 (1.00 x 0.50)"},
        {UNITS_MILLIMETRES, u"25.40,50.80 (25.40 x 12.70)"},
        {UNITS_CENTIMETRES, u"2.54,5.08 (2.54 x 1.27)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        document.displayUnits = c.units;
        BeginDrag(dragged);
        // The count is taken after BeginDrag, so the check below covers the move alone and demands
        // exactly one refresh for it.
        const int refreshes = commands.geometryRefreshes;
        view.MoveSelectionLive(1, 2, MAT_MOVE_X | MAT_MOVE_Y);
        EXPECT_EQ(commands.readout, c.text);
        EXPECT_EQ(commands.geometryRefreshes, refreshes + 1);
    }
}

TEST_F(LiveFixture, MoveFeedbackCoversTheOldAndTheNewPosition) {
    CQZ_MivoObject* dragged = Add(MatRectShape(1, 1, 2, 2));
    view.RedrawView(MAT_REDRAW_NONE);
    BeginDrag(dragged);
    // Cleared after BeginDrag, so that the rectangle checked below comes from the move and not
    // from earlier drawing or from selecting the object.
    view.dirtyRect = RECT{};
    view.MoveSelectionLive(3, 1, MAT_MOVE_X | MAT_MOVE_Y);
    RECT oldRect{ViewX(1), ViewY(1), ViewX(2), ViewY(2)};
    RECT newRect{ViewX(3), ViewY(1), ViewX(4), ViewY(2)};
    // The old place has to be repainted too, or the outline would remain there. The area must
    // reach at least 8 pixels beyond both rectangles on every side.
    for (const RECT& r : {oldRect, newRect}) {
        EXPECT_LE(view.dirtyRect.left, r.left - 8);
        EXPECT_LE(view.dirtyRect.top, r.top - 8);
        EXPECT_GE(view.dirtyRect.right, r.right + 8);
        EXPECT_GE(view.dirtyRect.bottom, r.bottom + 8);
    }
    // The screen image shows the selection's outline at its new place.
    cairo_surface_flush(view.screenSurface.surface);
    // Cairo may still hold back drawing, so both surfaces are flushed before their pixels are read
    // directly.
    cairo_surface_flush(view.pageSurface.surface);
    // The sample point is on the left edge of the new place, halfway down.
    const int x = ViewX(3), y = (ViewY(1) + ViewY(2)) / 2;
    const auto* screen = cairo_image_surface_get_data(view.screenSurface.surface);
    const auto* pageImage = cairo_image_surface_get_data(view.pageSurface.surface);
    // One stride and 4 bytes per pixel serve for both images, so the two surfaces must have the
    // same width and a 32-bit format.
    const int stride = cairo_image_surface_get_stride(view.screenSurface.surface);
    bool differs = false;
    // Three neighbouring pixels are tried, since the outline may fall one pixel to either side of
    // the computed edge. One that differs from the page image is enough.
    for (int dx = -1; dx <= 1; ++dx) {
        const int offset = y * stride + (x + dx) * 4;
        differs = differs || std::memcmp(screen + offset, pageImage + offset, 4) != 0;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
