// The cut preview's layout and input: how each cutter model sets it up, the
// mat as shown for each orientation, the fit zoom, the origin shift, the
// rulers' last ticks, dragging and picking, and the control in a window.
#include <algorithm>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "tests/cutui/cut_preview_fixture.h"

namespace cut_preview_test {

// Kinds 22 and 104 end at corner 0 and kinds 39, 125, 3, 58 and 98 at corner 3, whatever corner
// the settings hold. Kinds 200 and 1 take over the corner they are given, 1 and 2 here, while kind
// 130 given 7 comes out at 3.
TEST_F(CutPreviewTest, EachCutterModelChoosesCornerArrowsAndPicture) {
    const struct {
        std::int32_t kind, corner;
        int expectedCorner;
        std::uint32_t arrows;
        bool picture;
    } cases[] = {
        {22, 2, 0, 0, false}, {104, 1, 0, 0, false}, {39, 0, 3, 1, true},  {125, 1, 3, 1, true},
        {3, 1, 3, 0, false},  {58, 0, 3, 0, false},  {98, 0, 3, 0, false}, {200, 1, 1, 2, true},
        {1, 2, 2, 2, true},   {130, 7, 3, 2, true},
    };
    {
        // Built before the first UseCutter, in a block of its own, so these values are the
        // control's own starting state and not left over from a model.
        CQZ_MivoControlCutPreview none(&document);
        EXPECT_EQ(none.OriginCorner, 3) << "no primary cutter";
        EXPECT_EQ(none.GetMachine(), nullptr);
        EXPECT_EQ(none.MediaOffsetX, 3.5);
        EXPECT_EQ(none.MediaOffsetY, 3.0);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        UseCutter(c.kind, c.corner);
        CQZ_MivoControlCutPreview preview(&document);
        EXPECT_EQ(preview.OriginCorner, c.expectedCorner);
        EXPECT_EQ(preview.FeedArrowFlags, c.arrows);
        EXPECT_EQ(preview.GetMachine() != nullptr, c.picture);
    }
    // A cutter change keeps the picture and the arrows.
    UseCutter(200, 1);
    // The constructor has already set this control up for kind 200, so the later SetupForCutter is
    // a second run on the same object. Kind 22 moves the corner from 1 to 0, but the arrows stay
    // at 2 and the picture is the same pointer, although a new preview for kind 22 has arrows 0
    // and no picture.
    CQZ_MivoControlCutPreview preview(&document);
    CQZ_MivoControlCutPreview_Cutter* picture = preview.GetMachine();
    UseCutter(22, 1);
    preview.SetupForCutter();
    EXPECT_EQ(preview.OriginCorner, 0);
    EXPECT_EQ(preview.GetMachine(), picture);
    EXPECT_EQ(preview.FeedArrowFlags, 2u);
}

TEST_F(CutPreviewTest, TheMatIsShownTurnedForTheOrientationAndTheZoomFitsAfterAResize) {
    document.matWidth = 12000;
    document.matHeight = 24000;
    // Mat sizes are in thousandths of an inch, so 12000 by 24000 is 12 by 24 inches.
    // MAT_HORIZONTAL shows the width across, and MAT_VERTICAL swaps the two.
    const struct {
        std::int32_t orientation;
        double across, down;
    } cases[] = {{MAT_HORIZONTAL, 12, 24}, {MAT_VERTICAL, 24, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        document.orientation = c.orientation;
        auto preview = MakePreview(800, 600);
        EXPECT_DOUBLE_EQ(preview->MediaWidth, c.across);
        EXPECT_DOUBLE_EQ(preview->MediaHeight, c.down);
        // The size 0 by 0 is the edge case: the surface never gets smaller than one pixel, and the
        // zoom formula is then worked out with 1 for both sides.
        for (const auto& size : {std::pair{800, 600}, std::pair{300, 900}, std::pair{0, 0}}) {
            SCOPED_TRACE(size.first);
            preview->ResizeSurface(size.first, size.second);
            preview->Refresh(CUT_PREVIEW_RELAYOUT | CUT_PREVIEW_NO_PRESENT);
            const int w = std::max(size.first, 1), h = std::max(size.second, 1);
            EXPECT_EQ(preview->SurfaceWidth(), w);
            // The tighter direction decides. 30 pixels come off each side, an inch is 96 pixels at
            // zoom 1, and 0.02 is taken off at the end. For 800 by 600 and a mat 12 across and 24
            // down that is min(770 / 1152, 570 / 2304) - 0.02, about 0.227.
            const double expected =
                std::min((w - 20 - 10) / (96.0 * c.across), (h - 20 - 10) / (96.0 * c.down)) - 0.02;
            EXPECT_NEAR(preview->Zoom, expected, 1e-9);
        }
    }
    // Copies lay the mat out from the material instead.
    jobs.copiesEnabled = true;
    // MAT_VERTICAL put the mat's 24 inches across above, but here the material's width of 8.5
    // stays across, so the mat's size and its turn no longer count.
    jobs.materialWidth = 8.5;
    jobs.materialLength = 11.0;
    document.orientation = MAT_VERTICAL;
    auto preview = MakePreview(800, 600);
    EXPECT_DOUBLE_EQ(preview->MediaWidth, 8.5);
    EXPECT_DOUBLE_EQ(preview->MediaHeight, 11.0);
}

TEST_F(CutPreviewTest, TheOriginShiftMovesTheDesignToTheCornerButNeverOffTheMat) {
    // A 12 x 12 mat (1152 pixels); design bounds in inches.
    const struct {
        // Upright, corner 0 shifts by (-x0, -y0), bit 1 of the corner number switches x to the
        // right edge with 12 - x1, and bit 2 switches y to the bottom with 12 - y1. For corner 3
        // that gives 12 - 4 = 8 and 12 - 5 = 7. Lying flat, corners 1, 3, 0 and 2 behave as
        // upright 0, 1, 2 and 3. A shift that would point away from its edge becomes 0: x1 = 13
        // would give -1.
        std::int32_t orientation;
        int corner;
        double x0, y0, x1, y1;
        double k, l;  // inches
    } cases[] = {
        {MAT_VERTICAL, 0, 2, 3, 4, 5, -2, -3},   {MAT_VERTICAL, 1, 2, 3, 10, 5, 2, -3},
        {MAT_VERTICAL, 1, 2, 3, 13, 5, 0, -3},  // sticks out right: not moved left
        {MAT_VERTICAL, 2, 2, 3, 4, 5, -2, 7},    {MAT_VERTICAL, 3, 2, 3, 4, 5, 8, 7},
        {MAT_VERTICAL, 0, -1, -1, 4, 5, 0, 0},  // already past the corner
        {MAT_HORIZONTAL, 1, 2, 3, 4, 5, -2, -3}, {MAT_HORIZONTAL, 3, 2, 3, 4, 5, 8, -3},
        {MAT_HORIZONTAL, 0, 2, 3, 4, 5, -2, 7},  {MAT_HORIZONTAL, 2, 2, 3, 4, 5, 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.orientation << " corner " << c.corner << " x1 " << c.x1);
        document.orientation = c.orientation;
        auto preview = MakePreview(800, 600);
        // Set after construction, because setting up for the cutter chooses a corner too and would
        // otherwise decide the case.
        preview->OriginCorner = c.corner;
        double k = 0, l = 0;
        // Bounds go in and shifts come out in pixels at zoom 1, hence the factor 96 on both sides
        // of the comparison.
        preview->GetOriginShift(BOX_2D{c.x0 * 96, c.y0 * 96, c.x1 * 96, c.y1 * 96}, k, l);
        EXPECT_NEAR(k, c.k * 96, 1e-9);
        EXPECT_NEAR(l, c.l * 96, 1e-9);
    }
}

TEST_F(CutPreviewTest, OnlyTheCuttersThatCanShiftUseTheCutModeOfTheirSettings) {
    cutter.GetSettings()->cutMode = CQZ_MivoCutterSettings::CUTMODE_ORIGIN;
    // The settings ask for the origin mode throughout, so the 0 for kinds 104 and 105 comes from
    // the model alone.
    const struct { std::int32_t kind, expected; } cases[] = {{104, 0}, {105, 0}, {200, 1}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        UseCutter(c.kind, 0);
        auto preview = MakePreview(400, 300);
        EXPECT_EQ(preview->EffectiveCutMode(), c.expected);
    }
    // The cutter is still kind 3, which has just given 1, so the missing device alone accounts for
    // the 0.
    data.SetDevice(nullptr);
    auto preview = MakePreview(400, 300);
    EXPECT_EQ(preview->EffectiveCutMode(), 0) << "no device";
}

TEST_F(CutPreviewTest, TheRulersEndAtTheLastWholeTickOfTheMat) {
    document.matWidth = 12000;
    document.matHeight = 5000;
    document.orientation = MAT_VERTICAL;
    const struct {
        std::int32_t units;
        int step;
        int lastAcross, lastDown;
    } cases[] = {
        {UNITS_INCHES, 1, 5, 12},
        {UNITS_MILLIMETRES, 10, 12, 30},  // 2.54 x 5 = 12.7, 2.54 x 12 = 30.48
        {UNITS_CENTIMETRES, 1, 12, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        document.displayUnits = c.units;
        auto preview = MakePreview(800, 600);
        // Upright: A (the mat height, 5) across, B (the width, 12) down.
        ASSERT_DOUBLE_EQ(preview->MediaWidth, 5.0);
        // In millimetres the ticks are still counted in centimetres: 5 inches end at tick 12, not
        // 127, and only the label step rises to 10. Part ticks are dropped, so 30.48 gives 30.
        EXPECT_EQ(preview->RulerLabelStep(), c.step);
        EXPECT_EQ(preview->RulerLastTick(preview->MediaWidth), c.lastAcross);
        EXPECT_EQ(preview->RulerLastTick(preview->MediaHeight), c.lastDown);
    }
}

TEST_F(CutPreviewTest, ADragPansOnlyPastFivePixelsThenFollowsTheMouse) {
    RecordingScrollHost host;
    auto preview = MakePreview(400, 300);
    preview->SetHost(&host);
    host.storedX = 100;
    host.storedY = 50;
    EXPECT_TRUE(preview->OnLButtonDown(200, 200, 0));
    EXPECT_EQ(preview->DragState, 1);
    preview->OnMouseMove(205, 195, 0);
    EXPECT_TRUE(host.requests.empty()) << "5 pixels do not pan";
    EXPECT_FALSE(preview->UserDragged());
    // The distance is measured from the press at 200, not from the ignored move: 206 - 200 = 6
    // passes the limit, and the whole 6 pixels are panned at once. The scroll position moves
    // against the mouse, from 100 to 94.
    preview->OnMouseMove(206, 200, 0);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0], (std::pair{100 - 6, 50}));
    EXPECT_TRUE(preview->UserDragged());
    // From then on every move pans by the mouse's movement.
    preview->OnMouseMove(207, 198, 0);
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1], (std::pair{94 - 1, 50 + 2}));
    preview->OnLButtonUp(207, 198, 0);
    EXPECT_EQ(preview->DragState, 0);
    preview->OnMouseMove(300, 300, 0);
    EXPECT_EQ(host.requests.size(), 2u) << "no pan after the button is up";
}

// The handler is a plain function without an object, so the points go to static storage. That
// storage is shared by the tests using it, which have to clear it before they pick.
struct PICKED {
    static inline std::vector<CQZ_Point<double>> points;
    static void Record(CQZ_Point<double> point) { points.push_back(point); }
};

TEST_F(CutPreviewTest, AClickPicksAMatPointInPickModeAndStartsADragOtherwise) {
    document.matWidth = 12000;
    document.matHeight = 24000;
    const struct {
        std::int32_t orientation;
        int mode;
        bool fires;
        double x, y;
    } cases[] = {
        {MAT_VERTICAL, 1, true, 1.5, 2.0},
        {MAT_HORIZONTAL, 1, true, 24.0 - 2.0, 1.5},  // (mat height - my, mx)
        {MAT_VERTICAL, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " mode " << c.mode);
        PICKED::points.clear();
        document.orientation = c.orientation;
        auto preview = MakePreview(800, 600);
        preview->PointPicked.AddHandler(&PICKED::Record);
        preview->SetMode(c.mode);
        // The mat point (1.5, 2) inches on screen at zoom 0.5, with no
        // scroll host.
        preview->Zoom = 0.5;
        const int x = static_cast<int>(preview->OriginX + 0.5 * 96 * (preview->MediaOffsetX + 1.5));
        const int y = static_cast<int>(preview->OriginY + 0.5 * 96 * (preview->MediaOffsetY + 2.0));
        EXPECT_TRUE(preview->OnLButtonDown(x, y, 0));
        ASSERT_EQ(PICKED::points.size(), c.fires ? 1u : 0u);
        // A pick uses up the press, so no drag is left running; in mode 0 the same press is
        // handled as the start of one.
        EXPECT_EQ(preview->DragState, c.fires ? 0 : 1);
        if (!c.fires) continue;
        EXPECT_NEAR(PICKED::points[0].x, c.x, 1e-9);
        EXPECT_NEAR(PICKED::points[0].y, c.y, 1e-9);
    }
}

TEST_F(CutPreviewTest, DataKeepsTheObjectsAskedForInTheirOrder) {
    CQZ_MivoObject* cut = AddSquare(1, 1, 1);
    CQZ_MivoObject* draw = AddSquare(3, 1, 1);
    CQZ_MivoObject* score = AddSquare(5, 1, 1);
    CQZ_MivoObject* other = AddSquare(7, 1, 1);
    draw->cutDrawType = 1;
    score->cutDrawType = 2;
    other->cutDrawType = 8;
    other->toolIndex = 1;
    EXPECT_FALSE(data.AddObject(nullptr));
    // A copy, because the filters below change the list in place and each check refills it from
    // here.
    const std::vector<CQZ_MivoObject*> all = data.GetObjects();
    data.RemoveDrawObjects();
    EXPECT_EQ(data.GetObjects(), (std::vector<CQZ_MivoObject*>{cut, score, other}));
    data.Clear();
    data.AddObjects(all);
    // Types 0 and 2 go together here, so the score object leaves with the cut one, while types 1
    // and 8 stay. RemoveDrawObjects above took out type 1 alone.
    data.RemoveCutObjects();
    EXPECT_EQ(data.GetObjects(), (std::vector<CQZ_MivoObject*>{draw, other}));
    data.Clear();
    data.AddObjects(all);
    data.KeepTool(1);
    EXPECT_EQ(data.GetObjects(), (std::vector<CQZ_MivoObject*>{other}));
    data.Clear();
    data.AddObjects(all);
    BOX_2D box{};
    ASSERT_TRUE(data.GetBounds(box));
    // The squares run from 1 inch to 7 + 1 = 8 inches across, so the bounds are 96 to 768 pixels.
    EXPECT_NEAR(box.x0, 96, 1e-9);
    EXPECT_NEAR(box.x1, 8 * 96, 1e-9);
    // The flags live in the job list; without one they read false.
    data.SetMirrorH(true);
    EXPECT_TRUE(jobs.mirrorHorizontally);
    data.SetJobList(nullptr);
    // With no job list to hold it, the flag is dropped without an error and reads back as false.
    data.SetMirrorV(true);
    EXPECT_FALSE(data.GetMirrorV());
    EXPECT_FALSE(data.GetCutSelection());
    data.Clear();
    EXPECT_FALSE(data.GetBounds(box)) << "nothing to bound";
}

}  // namespace cut_preview_test

namespace cut_preview_test {

using namespace platform;

// On the headless display: attached to a dialog item the preview lays
// itself out at the item's size, paints its frame, and a real click in pick
// mode reports the mat point.
TEST_F(CutPreviewTest, InAWindowItPaintsItsFrameAndAClickPicks) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"CutPreviewTestParent";
    RegisterClassExW(&wc);
    HWND parent = CreateWindowExW(0, u"CutPreviewTestParent", u"", WS_POPUP | WS_VISIBLE, 50, 50,
                                  420, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    CQZ_MivoControlCutPreview preview(&document);
    // For a child window the menu argument carries the control id, which is how AttachToDlgItem
    // finds the item under its parent.
    CreateWindowExW(0, kCutPreviewClassName, u"", WS_CHILD | WS_VISIBLE, 10, 10, 400, 300, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(1492)), nullptr, nullptr);
    ASSERT_TRUE(preview.AttachToDlgItem(1492, parent, 612));
    EXPECT_EQ(preview.SurfaceWidth(), 400);
    EXPECT_EQ(preview.SurfaceHeight(), 300);
    AddSquare(1, 1, 2);
    preview.SetData(&data, false);
    preview.Refresh(0);
    // Painting happens through window messages, so they have to be handled before the window is
    // captured.
    headless::PumpMessages();
    cairo_surface_t* shown = headless::CaptureWindow(preview.window);
    ASSERT_NE(shown, nullptr);
    // The ruler's grey at the top, the white mat inside, grey around it.
    EXPECT_EQ(testing_support::RgbAt(shown, 200, 5), (testing_support::Rgb{0xDD, 0xDD, 0xDD}));
    // The square ends at 3 inches, so a point 10.5 inches along both ways shows bare mat and no
    // path.
    const int matX = static_cast<int>(preview.OriginX + preview.Zoom * 96 * 10.5);
    const int matY = static_cast<int>(preview.OriginY + preview.Zoom * 96 * 10.5);
    EXPECT_EQ(testing_support::RgbAt(shown, matX, matY), (testing_support::Rgb{255, 255, 255}));
    EXPECT_EQ(testing_support::RgbAt(shown, 395, 295), (testing_support::Rgb{0x77, 0x77, 0x77}));
    cairo_surface_destroy(shown);

    PICKED::points.clear();
    preview.PointPicked.AddHandler(&PICKED::Record);
    preview.SetMode(1);
    const int x = static_cast<int>(preview.OriginX + preview.Zoom * 96 * 3.0);
    const int y = static_cast<int>(preview.OriginY + preview.Zoom * 96 * 4.0);
    headless::Click(preview.window, x, y);
    headless::PumpMessages();
    ASSERT_EQ(PICKED::points.size(), 1u);
    // The click falls on a whole pixel, so the cast can lose just under one pixel. One pixel is 1
    // / (96 * zoom) inches, for example 1/24 inch at zoom 0.25.
    EXPECT_NEAR(PICKED::points[0].x, 3.0, 1.0 / (96 * preview.Zoom) + 1e-9);
    EXPECT_NEAR(PICKED::points[0].y, 4.0, 1.0 / (96 * preview.Zoom) + 1e-9);
    // Destroying the parent also destroys its children, so the control gives up its window first,
    // while the handle is still valid.
    preview.DestroyWindow();
    DestroyWindow(parent);
}

}  // namespace cut_preview_test
