// The machine picture of the cut preview, built from the program's artwork
// through the SVG importer: the stretched middle piece, where the mat begins
// for each origin corner, one import for every layout, and no picture when
// the artwork is missing or broken.
#include <cairo.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/cutui/cut_preview_fixture.h"

namespace cut_preview_test {

using Machine = CQZ_MivoControlCutPreview_Dovrin;

TEST(CutPreviewMachineTest, TheMiddlePieceIsStretchedToTheNextFootPlusAnInch) {
    const struct {
        double matLength, expected;
    } cases[] = {{12, 13}, {12.5, 13}, {0.5, 13}, {13, 25}, {24, 25}, {25, 37}};
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    Machine machine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matLength);
        EXPECT_DOUBLE_EQ(CQZ_MivoControlCutPreview_Hpgl::StretchLength(c.matLength), c.expected);
        // Upright, the mat's width (the first extent) runs along the machine.
        ASSERT_TRUE(machine.LayoutForMedia(&document, c.matLength, 12.0));
        ASSERT_NE(machine.Part(CUT_PREVIEW_MIDDLE), nullptr);
        EXPECT_NEAR(machine.Part(CUT_PREVIEW_MIDDLE)->GetWidth(), c.expected, 1e-6);
        EXPECT_NEAR(machine.Part(CUT_PREVIEW_BACK)->GetWidth(), c.expected, 1e-6);
        EXPECT_NEAR(machine.GetLength(),
                    machine.Part(CUT_PREVIEW_LEFT)->GetWidth() + c.expected +
                        machine.Part(CUT_PREVIEW_RIGHT)->GetWidth(),
                    1e-6);
    }
    // Turned, the mat's height (the first extent) is the length.
    document.orientation = MAT_HORIZONTAL;
    ASSERT_TRUE(machine.LayoutForMedia(&document, 25.0, 12.0));
    EXPECT_NEAR(machine.H, 25.0, 1e-9);
    EXPECT_EQ(machine.ImportCount(), 1) << "the artwork is imported once";
}

TEST_F(CutPreviewTest, TheMatBeginsWhereTheOriginCornerPutsTheMachine) {
    Machine machine;
    document.orientation = MAT_VERTICAL;
    // Corner 0: the machine across the top, the mat below the rail and right
    // of the left piece.
    UseCutter(200, 0);
    ASSERT_TRUE(machine.LayoutForMedia(&document, 12.0, 12.0));
    CQZ_MivoObject* left = machine.Part(CUT_PREVIEW_LEFT);
    CQZ_MivoObject* rail = machine.Part(CUT_PREVIEW_MIDDLE);
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(machine.offsetX, left->GetWidth(), 1e-6);
    EXPECT_NEAR(machine.offsetY, rail->GetHeight(), 1e-6);
    EXPECT_NEAR(left->GetLeft(), 0.0, 1e-6);
    EXPECT_NEAR(left->GetTop(), 0.0, 1e-6);
    // The rail sits 0.6 inch below the side pieces' tops; the head is on it,
    // 1.5 inches short of its end.
    EXPECT_NEAR(rail->GetTop() - left->GetTop(), 0.6, 1e-6);
    CQZ_MivoObject* head = machine.Part(CUT_PREVIEW_HEAD);
    EXPECT_NEAR(head->GetLeft() + head->GetWidth(), machine.middleEnd - 1.5, 1e-6);
    EXPECT_NEAR(head->GetTop() + head->GetHeight() / 2, rail->GetTop() + rail->GetHeight() / 2,
                1e-6);

    // Corner 1: the mat begins at the top, the machine below it.
    UseCutter(200, 1);
    ASSERT_TRUE(machine.LayoutForMedia(&document, 12.0, 20.0));
    rail = machine.Part(CUT_PREVIEW_MIDDLE);
    left = machine.Part(CUT_PREVIEW_LEFT);
    EXPECT_NEAR(machine.offsetY, 0.0, 1e-9);
    EXPECT_NEAR(machine.offsetX, left->GetWidth() + 0.5, 1e-6);
    // Everything moved so that its top is the mat's height less the rail's.
    double top = left->GetTop();
    for (int i = 0; i < CUT_PREVIEW_PART_COUNT; ++i) top = std::min(top, machine.Part(i)->GetTop());
    EXPECT_NEAR(top, 20.0 - rail->GetHeight(), 1e-6);
    EXPECT_EQ(machine.ImportCount(), 1);
}

TEST_F(CutPreviewTest, TurnedTheMachineStandsDownTheSide) {
    Machine machine;
    document.orientation = MAT_HORIZONTAL;
    UseCutter(200, 0);
    ASSERT_TRUE(machine.LayoutForMedia(&document, 12.0, 12.0));
    CQZ_MivoObject* rail = machine.Part(CUT_PREVIEW_MIDDLE);
    // Turned, the rail runs down: taller than wide.
    EXPECT_GT(rail->GetHeight(), rail->GetWidth());
    EXPECT_NEAR(machine.offsetY, rail->GetWidth() + machine.Part(CUT_PREVIEW_RIGHT)->GetWidth(),
                1e-6);
    UseCutter(200, 3);
    ASSERT_TRUE(machine.LayoutForMedia(&document, 12.0, 12.0));
    rail = machine.Part(CUT_PREVIEW_MIDDLE);
    EXPECT_NEAR(machine.offsetX, 0.0, 1e-9);
    EXPECT_NEAR(machine.offsetY, machine.Part(CUT_PREVIEW_RIGHT)->GetHeight() + 0.5, 1e-6);
    double left = rail->GetLeft();
    for (int i = 0; i < CUT_PREVIEW_PART_COUNT; ++i)
        left = std::min(left, machine.Part(i)->GetLeft());
    EXPECT_NEAR(left, machine.W - rail->GetWidth(), 1e-6);
}

std::string Gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string GzipArtwork(int id) {
    return Gzip(CutPreviewBuiltInArtwork(id));
}
std::string TruncatedGzipArtwork(int id) {
    const std::string packed = Gzip(CutPreviewBuiltInArtwork(id));
    return packed.substr(0, packed.size() / 2);
}
std::string NoHeadArtwork(int id) {
    return id == 586 ? std::string() : CutPreviewBuiltInArtwork(id);
}
std::string NotSvgArtwork(int id) {
    return id == 584 ? std::string("<svg") : CutPreviewBuiltInArtwork(id);
}
std::string GzipBombArtwork(int) {
    return Gzip(std::string(8u << 20, ' '));
}

TEST_F(CutPreviewTest, ArtworkIsReadPlainOrCompressedAndBrokenArtworkDrawsNoPicture) {
    const struct {
        const char* name;
        CutPreviewArtworkSource source;
        bool picture;
    } cases[] = {
        {"built in", &CutPreviewBuiltInArtwork, true},
        {"gzip", &GzipArtwork, true},
        {"truncated gzip", &TruncatedGzipArtwork, false},
        {"a part missing", &NoHeadArtwork, false},
        {"a part not SVG", &NotSvgArtwork, false},
        {"inflating past the limit", &GzipBombArtwork, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine(c.source);
        EXPECT_TRUE(machine.LayoutForMedia(&document, 12.0, 12.0));
        EXPECT_EQ(machine.GetLength() > 0.0, c.picture);
        for (int i = 0; i < CUT_PREVIEW_PART_COUNT; ++i)
            EXPECT_EQ(machine.Part(i) != nullptr, c.picture) << i;
        // A second layout does not try the broken artwork again.
        machine.LayoutForMedia(&document, 12.0, 12.0);
        EXPECT_EQ(machine.ImportCount(), 1);
    }
    EXPECT_EQ(CutPreviewArtworkText("plain text"), "plain text");
}

TEST(CutPreviewMachineTest, TheEmptyPictureTakesNoRoom) {
    CQZ_MivoControlCutPreview_Cutter empty;
    EXPECT_TRUE(empty.LayoutForMedia(nullptr, 12, 12));
    EXPECT_EQ(empty.GetLength(), 0.0);
    EXPECT_EQ(empty.GetDepth(), 0.0);
    CQZ_MivoControlCutPreview_Hpgl noParts;
    PROJECT_DOCUMENT document;
    EXPECT_TRUE(noParts.LayoutForMedia(&document, 12, 12));
    EXPECT_EQ(noParts.GetLength(), 0.0);
}

}  // namespace cut_preview_test

namespace cut_preview_test {

// The artwork built into the program is well-formed XML and an outside SVG
// renderer draws every piece.
TEST(CutPreviewArtworkTest, EveryPieceIsWellFormedAndRendersElsewhere) {
    testing_support::TempDir dir;
    for (int id = 582; id <= 586; ++id) {
        SCOPED_TRACE(id);
        const std::string text = CutPreviewArtworkText(CutPreviewBuiltInArtwork(id));
        ASSERT_FALSE(text.empty());
        const std::filesystem::path svg = dir.write("piece" + std::to_string(id) + ".svg", text);
        const std::filesystem::path png = dir / ("piece" + std::to_string(id) + ".png");
        const testing_support::CommandResult lint = testing_support::runCommand(
            "xmllint --noout " + testing_support::shellQuote(svg.string()) + " 2>&1");
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        const testing_support::CommandResult render = testing_support::runCommand(
            "rsvg-convert -o " + testing_support::shellQuote(png.string()) + " " +
            testing_support::shellQuote(svg.string()) + " 2>&1");
        ASSERT_EQ(render.exitCode, 0) << "rsvg-convert (librsvg2-bin): " << render.output;
        cairo_surface_t* picture = cairo_image_surface_create_from_png(png.string().c_str());
        EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
        EXPECT_GT(cairo_image_surface_get_width(picture), 0);
        cairo_surface_destroy(picture);
    }
    EXPECT_TRUE(CutPreviewBuiltInArtwork(581).empty());
    EXPECT_TRUE(CutPreviewBuiltInArtwork(587).empty());
}

}  // namespace cut_preview_test
