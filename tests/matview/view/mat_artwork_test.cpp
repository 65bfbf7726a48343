// The mat background in the cutter brands' artworks: expected pictures of
// each artwork family in both orientations, with and without the preview
// look, and the colours, captions, arrows and markers the brand ids choose.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mat_drawing_fixture.h"
#include "model/services/cutter_list.h"
#include "model/services/scoped_model_services.h"

namespace {

using platform::RECT;
using platform::RGB;
using testing_support::Rgb;
using testing_support::RgbAt;

// Draws the mat background for many brand ids and compares the result with stored pictures, with
// other brands, or at single probe pixels. ArtworkFixture.Draw sets the brand, lays out the view
// and draws into view.matSurface, and Body and Cut then work out where the parts of the mat should
// be. The fake cutter list supplies the cutter whose kind, model and origin corner influence some
// artworks. Each Draw reuses the same surface, so a picture needed for a later comparison has to
// be taken with Copy and destroyed by the test.
const Rgb kWhite{255, 255, 255};
const Rgb kPaper{255, 248, 219};

// A cutter whose origin corner, kind and model a test can set freely; the remaining answers are
// empty or zero.
class TestCutter : public CQZ_CutterRecord {
public:
    CUTTER_MARGINS GetMargins() const override { return {}; }
    int32_t GetOriginCorner() const override { return corner; }
    uint32_t GetModelCode() const override { return 0; }
    const CQZ_RegistrationMarkSettings* GetMarks() const override { return nullptr; }
    int32_t GetDeviceKind() const override { return kind; }
    int32_t GetModelIndex() const override { return model; }
    int32_t corner = 3, kind = 0, model = 0;
};

class TestCutterList : public CQZ_CutterList {
public:
    CQZ_CutterRecord* FindFirstCutterOfKind(int32_t kind) override {
        // Only kind 0 has a cutter to offer, and a null primary means that there is none.
        return kind == 0 ? primary : nullptr;
    }
    CQZ_CutterRecord* primary = nullptr;
};

// Pixels of both pictures that differ.
int Differences(cairo_surface_t* a, cairo_surface_t* b) {
    if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
        cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b)) {
        // Pictures of different size give -1, which fails both the checks for 0 and those for more
        // than 20 differences.
        return -1;
    }
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            if (testing_support::PixelAt(a, x, y) != testing_support::PixelAt(b, x, y)) ++count;
        }
    }
    return count;
}

struct ArtworkFixture : MatDrawingFixture {
    // Puts the fake list in place as the model services' cutter list through the scoped member.
    ArtworkFixture() : cutters(&MODEL_SERVICES::cutterList, &cutterList) {}

    // The background of the brand on a mat of width x height inches.
    cairo_surface_t* Draw(int brand, std::int32_t orientation, double zoom = 1.0,
                          double width = 5, double height = 4) {
        document.toolData.matBrandId = brand;
        // The surface is square and sized for the longer side, so both orientations fit: 5 x 4
        // inches at zoom 1 gives 480 + 104 + 40 = 624 pixels.
        const int side = static_cast<int>(96 * zoom * std::max(width, height) + 104 * zoom + 40);
        Layout(side, side, width, height, zoom, orientation);
        view.DrawMatBackground(&view.matSurface);
        // The returned surface is the view's own, so callers must not destroy it.
        return Drawn(view.matSurface);
    }
    // The mat body and cut area as the standard mat lays them out.
    RECT Body() const {
        const double p = 96 * view.zoom;
        // The body starts 16 pixels in and holds the mat's extent with a border and an edge on
        // both sides.
        return RECT{16, 16,
                    16 + static_cast<int>(p * view.matExtentX + 2 * view.borderX + 2 * view.edgeX),
                    16 + static_cast<int>(p * view.matExtentY + 2 * view.borderY + 2 * view.edgeY)};
    }
    // Taking border and edge off each side of the body leaves the mat's extent alone, which is 480
    // pixels for 5 inches at zoom 1. Body and Cut read the view's current layout, so they are
    // meaningful only after Draw.
    RECT Cut() const {
        const RECT b = Body();
        return RECT{b.left + view.borderX + view.edgeX, b.top + view.borderY + view.edgeY,
                    b.right - view.borderX - view.edgeX, b.bottom - view.borderY - view.edgeY};
    }
    // A copy of the mat surface's pixels.
    cairo_surface_t* Copy() { return testing_support::ImageCopy(Drawn(view.matSurface), CAIRO_FORMAT_ARGB32); }

    // Declared before cutters, so the list is built before it is registered and is destroyed only
    // after the registration has ended.
    TestCutterList cutterList;
    TestCutter cutter;
    ScopedModelServices cutters;
};

TEST_F(ArtworkFixture, EachFamilyInBothOrientationsWithAndWithoutThePreviewLook) {
    struct Family {
        const char* name;
        int brand;
    } families[] = {{"default", 0},  {"right_marker", 18}, {"branded", 2}, {"two_arrows", 66},
                    {"block_arrow", 87}, {"narrow_arrow", 94}, {"own_mat", 91}};
    // Grid, subdivisions, circles and a cut area inset by a quarter inch are switched on so that
    // the stored pictures take them in.
    prefs().show_grid = true;
    prefs().user_grid_hdistance = 1.0;
    prefs().user_grid_hsubdivisions = 2;
    prefs().show_mat_cake_circles = true;
    document.cutAreaLeft = 0.25;
    document.cutAreaRight = 3.75;
    document.cutAreaTop = 0.25;
    document.cutAreaBottom = 2.75;
    for (const Family& family : families) {
        for (const std::int32_t orientation : {MAT_HORIZONTAL, MAT_VERTICAL}) {
            cairo_surface_t* full = nullptr;
            // The full look must come first, because brand 91's preview is compared with the copy
            // made in that pass.
            for (const bool preview : {false, true}) {
                const std::string name = std::string("matview/mat_") + family.name +
                                         (orientation == MAT_VERTICAL ? "_upright" : "_lying") +
                                         (preview ? "_preview" : "") + ".png";
                SCOPED_TRACE(name);
                view.previewMode = preview;
                cairo_surface_t* picture = Draw(family.brand, orientation, 0.5, 4, 3);
                // Each drawing state saved on the surface has to be restored by the end of the
                // drawing.
                EXPECT_EQ(view.matSurface.saveDepth, 0);
                if (preview && family.brand == 91) {
                    // The artwork with a mat of its own looks the same in previews.
                    EXPECT_EQ(Differences(full, picture), 0);
                } else {
                    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, name));
                }
                if (!preview) full = Copy();
            }
            // The copy belongs to this orientation's pass, and the next one makes its own.
            cairo_surface_destroy(full);
        }
    }
}

TEST_F(ArtworkFixture, BrandsChooseTheirColours) {
    struct Case {
        int brand;
        Rgb background, mat, cutArea;
    } cases[] = {
        {0, kPaper, {195, 218, 234}, kWhite},        {26, kPaper, {195, 218, 234}, kWhite},
        {55, kPaper, {191, 211, 221}, kWhite},       {64, kPaper, {240, 240, 240}, kWhite},
        {30, kPaper, {191, 211, 221}, kWhite},       {9, kPaper, {232, 71, 16}, kWhite},
        {32, kPaper, {205, 66, 97}, kWhite},         {93, kPaper, {27, 148, 198}, kWhite},
        {37, kPaper, {122, 193, 248}, kWhite},       {12, kPaper, {122, 193, 248}, kWhite},
        {18, kPaper, {122, 193, 248}, kWhite},       {100, kPaper, {100, 100, 100}, kWhite},
        {2, kPaper, {100, 100, 100}, kWhite},        {66, kPaper, {230, 230, 230}, kWhite},
        {67, kPaper, {230, 230, 230}, kWhite},       {19, kPaper, {195, 218, 234}, kWhite},
        {88, kPaper, {220, 220, 220}, kWhite},       {94, {234, 234, 234}, {84, 196, 207}, kWhite},
        {91, kPaper, {158, 188, 231}, {242, 244, 241}}, {92, kPaper, {158, 188, 231}, {242, 244, 241}},
        {107, kPaper, {195, 218, 234}, kWhite},      {-4, kPaper, {195, 218, 234}, kWhite},
    };
    // Ids 107 and -4 are expected to get the same three colours as id 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brand);
        cairo_surface_t* s = Draw(c.brand, MAT_HORIZONTAL);
        const RECT b = Body();
        const RECT cut = Cut();
        // The body begins at 16, so this point shows the background around the mat.
        EXPECT_EQ(RgbAt(s, 3, 3), c.background);
        // Six pixels in from the right at half height is border, outside the cut area.
        EXPECT_EQ(RgbAt(s, b.right - 6, (b.top + b.bottom) / 2), c.mat);
        // The probe sits three pixels off the centre, so that a line through the exact middle is
        // not what gets read.
        EXPECT_EQ(RgbAt(s, (cut.left + cut.right) / 2 + 3, (cut.top + cut.bottom) / 2 + 3),
                  c.cutArea);
    }
}

TEST_F(ArtworkFixture, BrandsOfTheSameArtworkDrawTheSamePicture) {
    struct Case {
        int brand, same;
        std::u16string cutterName;
    } cases[] = {{17, 0, u""}, {58, 0, u""}, {200, 0, u""}, {33, 73, u""}, {33, 3, u"APD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.brand << " as " << c.same);
        // The name is set before both drawings, since it decides which artwork id 33 uses: with no
        // name it matches 73, and with "APD" it matches 3.
        view.cutterName.Assign(c.cutterName.c_str());
        Draw(c.same, MAT_HORIZONTAL);
        // The next Draw goes to the same surface, so the expected picture has to be copied first.
        cairo_surface_t* expected = Copy();
        cairo_surface_t* actual = Draw(c.brand, MAT_HORIZONTAL);
        EXPECT_EQ(Differences(expected, actual), 0);
        cairo_surface_destroy(expected);
    }
    // The cutter's name shows.
    view.cutterName.Assign(u"");
    Draw(33, MAT_HORIZONTAL);
    cairo_surface_t* unnamed = Copy();
    view.cutterName.Assign(u"APD");
    // More than 20 changed pixels are required, so a stray pixel or two does not pass for a drawn
    // name.
    EXPECT_GT(Differences(unnamed, Draw(33, MAT_HORIZONTAL)), 20);
    cairo_surface_destroy(unnamed);
}

TEST_F(ArtworkFixture, CaptionsThatAreNotShown) {
    // The narrow-arrow artwork ignores the caption it is given.
    Draw(94, MAT_VERTICAL);
    cairo_surface_t* plain = Copy();
    const CQZ_String caption = CQZ_String::InitFromWide(u"A long caption");
    // Draws this artwork directly, with a caption of the test's choosing, over the picture that
    // was just copied.
    view.DrawMatSkyCut(&view.matSurface, &caption);
    EXPECT_EQ(Differences(plain, Drawn(view.matSurface)), 0);
    cairo_surface_destroy(plain);

    // The block-arrow family names the cutter's model; a cutter of another
    // kind leaves the caption empty.
    struct Case {
        bool withCutter;
        int kind, model;
        const char* caption;
    } cases[] = {{false, 0, 0, "Silhouette"}, {true, 97, 7, "Silhouette"},
                 {true, 42, 0, ""},           {true, 43, 1, ""},
                 {true, 98, 0, "CAMEO 3"},    {true, 98, 2, "CAMEO 3"}};
    // Holds one picture per expected caption. A caption seen for the first time must differ from
    // each picture already held, and a repeated one must match its picture exactly. The texts
    // serve only as keys here; they are not read out of the drawing.
    std::map<std::string, cairo_surface_t*> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " / " << c.model);
        // Kind and model have to be in place before Draw, which is when the caption is chosen.
        cutter.kind = c.kind;
        cutter.model = c.model;
        cutterList.primary = c.withCutter ? &cutter : nullptr;
        Draw(88, MAT_HORIZONTAL);
        auto found = seen.find(c.caption);
        if (found == seen.end()) {
            for (const auto& [other, picture] : seen) {
                EXPECT_GT(Differences(picture, Drawn(view.matSurface)), 20) << other;
            }
            seen[c.caption] = Copy();
        } else {
            EXPECT_EQ(Differences(found->second, Drawn(view.matSurface)), 0);
        }
    }
    for (const auto& [caption, picture] : seen) cairo_surface_destroy(picture);
}

TEST_F(ArtworkFixture, GenericMarkerFollowsTheCuttersOriginCorner) {
    // The values index the probes array below, so both must keep the same order.
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        int brand;
        bool withCutter;
        int corner;
        std::int32_t orientation;
        Corner expected;
    } cases[] = {
        {2, false, 0, MAT_VERTICAL, BottomRight}, {2, false, 0, MAT_HORIZONTAL, TopRight},
        {2, true, 0, MAT_VERTICAL, TopLeft},      {2, true, 0, MAT_HORIZONTAL, BottomLeft},
        {2, true, 1, MAT_VERTICAL, TopRight},     {2, true, 1, MAT_HORIZONTAL, TopLeft},
        {2, true, 2, MAT_VERTICAL, BottomLeft},   {2, true, 2, MAT_HORIZONTAL, BottomRight},
        {2, true, 3, MAT_VERTICAL, BottomRight},  {2, true, 3, MAT_HORIZONTAL, TopRight},
        {36, true, 2, MAT_VERTICAL, TopLeft},     {36, true, 3, MAT_HORIZONTAL, BottomLeft},
    };
    // On an upright mat corners 0 to 3 mean top left, top right, bottom left and bottom right. A
    // lying mat turns them a quarter counterclockwise, so corner 0 moves to the bottom left. With
    // no cutter the marker falls where corner 3 would put it, and brand 36 behaves like corner 0
    // whichever corner the cutter reports.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "brand " << c.brand << " corner " << c.corner
                                          << " orientation " << c.orientation);
        cutter.corner = c.corner;
        cutterList.primary = c.withCutter ? &cutter : nullptr;
        cairo_surface_t* s = Draw(c.brand, c.orientation);
        const RECT cut = Cut();
        // The right and bottom of the rectangle are exclusive. Subtracting 4 there is therefore as
        // far inside as adding 3 at the left and top.
        const std::pair<int, int> probes[] = {{cut.left + 3, cut.top + 3},
                                              {cut.right - 4, cut.top + 3},
                                              {cut.left + 3, cut.bottom - 4},
                                              {cut.right - 4, cut.bottom - 4}};
        for (int corner = TopLeft; corner <= BottomRight; ++corner) {
            const auto [x, y] = probes[corner];
            // Comparing the two conditions also checks that the other three corners are free of
            // the black marker.
            EXPECT_EQ(RgbAt(s, x, y) == (Rgb{0, 0, 0}), corner == c.expected) << "corner " << corner;
        }
    }
}

TEST_F(ArtworkFixture, FeedArrowsAndThePreviewLook) {
    struct Case {
        int brand;
        bool preview;
        bool arrow;
        Rgb arrowColour;
    } cases[] = {{2, false, true, {30, 30, 30}},     {35, false, false, {30, 30, 30}},
                 {2, true, false, {30, 30, 30}},     {0, true, true, {114, 162, 197}},
                 {18, true, true, {30, 30, 30}},     {0, false, true, {114, 162, 197}}};
    // Brand 2 loses its arrow in the preview look while 0 and 18 keep theirs, and 35 has none even
    // in the full look.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "brand " << c.brand << " preview " << c.preview);
        view.previewMode = c.preview;
        cairo_surface_t* s = Draw(c.brand, MAT_HORIZONTAL);
        const RECT b = Body();
        // The arrow of a lying mat points left from the middle of its left border.
        const int x = view.borderX / 2 + b.left + 4, y = (b.top + b.bottom) / 2;
        // The colour must match exactly when an arrow is expected, so a missing arrow and an
        // unwanted one both fail.
        EXPECT_EQ(RgbAt(s, x, y) == c.arrowColour, c.arrow);
        // The preview look leaves the mat body unfilled and drops the outline.
        EXPECT_EQ(RgbAt(s, b.right - 6, y) == kPaper, c.preview);
        // The column at b.right is the first one past the body, and the black outline runs there.
        EXPECT_EQ(RgbAt(s, b.right, y) == (Rgb{0, 0, 0}), !c.preview);
    }
}

TEST_F(ArtworkFixture, CutBottomMarkerGrowsWithTheSquareOfTheZoom) {
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        document.cutAreaLeft = document.cutAreaTop = 0.5;
        document.cutAreaRight = 3.5;
        document.cutAreaBottom = 2.5;
        cairo_surface_t* s = Draw(0, MAT_VERTICAL, zoom, 4, 3);
        const RECT cut = Cut();
        int marker = 0;
        // Counts marker pixels along the last row of the cut area, where the marker's leg lies.
        for (int x = cut.left; x < cut.right; ++x) {
            if (RgbAt(s, x, cut.bottom - 1) == (Rgb{114, 162, 197})) ++marker;
        }
        // The leg is 48 pixels at zoom 1 and 48 * 2 * 2 = 192 at zoom 2. An inch only doubles from
        // 96 to 192 pixels, so the marker goes from half an inch to a whole inch of the mat.
        const double leg = 48 * zoom * zoom;
        EXPECT_NEAR(marker, leg, 2.0);
    }
}

TEST_F(ArtworkFixture, PageColourFillsTheCutAreaExceptOnTheOwnMat) {
    page->color.SetRgb(1.0, 0.0, 1.0);
    prefs().use_mat_bg_color = true;
    for (const int brand : {0, 2, 18, 66, 94, 91}) {
        SCOPED_TRACE(brand);
        cairo_surface_t* s = Draw(brand, MAT_HORIZONTAL);
        const RECT cut = Cut();
        const Rgb centre = RgbAt(s, (cut.left + cut.right) / 2 + 3, (cut.top + cut.bottom) / 2 + 3);
        // Brand 91 keeps its own cut area colour even though the preference for the page colour is
        // on.
        const Rgb expected = brand == 91 ? Rgb{242, 244, 241} : Rgb{255, 0, 255};
        EXPECT_EQ(centre, expected);
    }
    // With no current page there is no colour to take, so the cut area goes back to white although
    // the preference is still set.
    document.currentPage = nullptr;
    cairo_surface_t* s = Draw(0, MAT_HORIZONTAL);
    const RECT cut = Cut();
    EXPECT_EQ(RgbAt(s, (cut.left + cut.right) / 2 + 3, (cut.top + cut.bottom) / 2 + 3), kWhite);
}

TEST_F(ArtworkFixture, ReachableAreaTurnsWithTheMat) {
    document.cutAreaLeft = 1.0;
    document.cutAreaRight = 3.0;
    document.cutAreaTop = 0.5;
    document.cutAreaBottom = 2.0;
    for (const std::int32_t orientation : {MAT_HORIZONTAL, MAT_VERTICAL}) {
        SCOPED_TRACE(orientation);
        cairo_surface_t* s = Draw(0, orientation);
        const RECT cut = Cut();
        const bool lying = orientation == MAT_HORIZONTAL;
        // Left and right limits run along x on a lying mat. On an upright one the top and bottom
        // limits take that place, so x1 moves from 96 to 48 pixels inside the cut area.
        const int x1 = cut.left + static_cast<int>(96 * (lying ? 1.0 : 0.5));
        const int x2 = cut.left + static_cast<int>(96 * (lying ? 3.0 : 2.0));
        const int y1 = cut.top + static_cast<int>(96 * (lying ? 0.5 : 1.0));
        const int y2 = cut.top + static_cast<int>(96 * (lying ? 2.0 : 3.0));
        // Columns with a dashed side between the corners: each side lies on a
        // whole coordinate and so shades the pixels on both sides of it.
        std::vector<int> columns;
        for (int x = cut.left + 2; x < cut.right - 2; ++x) {
            int dashes = 0;
            // Counting starts and stops two rows short of the corners, which keeps the horizontal
            // sides out of the count.
            for (int y = y1 + 2; y < y2 - 2; ++y) dashes += RgbAt(s, x, y) == kWhite ? 0 : 1;
            // A dashed side colours many rows of its column, so more than five tells it from a few
            // isolated pixels.
            if (dashes > 5) columns.push_back(x);
        }
        EXPECT_EQ(columns, (std::vector<int>{x1 - 1, x1, x2 - 1, x2}));
    }
}

TEST_F(ArtworkFixture, WithoutADocumentOnlyTheDarkBackground) {
    prefs().doc_show_print_margins = true;
    // This first drawing sets up the layout while the document is still there; the later ones call
    // DrawMatBackground on that same layout.
    Draw(0, MAT_HORIZONTAL);
    // Draw has already drawn the background once, so the counts are reset to measure just the next
    // call.
    view.ResetCounts();
    view.DrawMatBackground(&view.matSurface);
    EXPECT_EQ(view.printMargins, 1);
    view.previewMode = true;
    view.ResetCounts();
    view.DrawMatBackground(&view.matSurface);
    // The preview look leaves out the print margins even with the preference on.
    EXPECT_EQ(view.printMargins, 0);
    // Preview mode is switched off again, so that the zero below is due to the missing document
    // alone.
    view.previewMode = false;
    host.document = nullptr;
    view.ResetCounts();
    view.DrawMatBackground(&view.matSurface);
    EXPECT_EQ(view.printMargins, 0);
    cairo_surface_t* s = Drawn(view.matSurface);
    // The surface still held the earlier mat, so a count of zero also shows that the dark fill
    // covers it completely.
    EXPECT_EQ(testing_support::CountPixels(s, testing_support::AreaOf(s),
                                           [](std::uint32_t p) {
                                               return testing_support::RgbOf(p) != Rgb{30, 30, 30};
                                           }),
              0);
}

}  // namespace
