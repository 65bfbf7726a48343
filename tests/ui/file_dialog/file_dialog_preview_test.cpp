// The file dialog's preview: a picture read through a media importer,
// fitted into the preview surface, and the chooser's side panel drawing
// through it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/winsys/headless/headless.h"
#include "support/image_canvas.h"
#include "support/image_compare.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/file_dialog/media_importer.h"

namespace {

using namespace platform;
using testing_support::AreaOf;
using testing_support::CountPixels;
using testing_support::ImageCanvas;
using testing_support::PixelAt;

// Premultiplied ARGB32 pixels as cairo stores them.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
// No colour and no alpha, the value a pixel holds where nothing was drawn on a cleared surface.
constexpr std::uint32_t kEmpty = 0u;

// What the importers made by the finder were asked.
struct ImporterLog {
    int made = 0;
    int destroyed = 0;
    int reads = 0;
    // Starts at a value that no test expects, so a check for frame 0 also proves that ReadPixels
    // ran.
    int frame = -1;
    int bitsPerPixel = 0;
    bool regionGiven = false;
    std::u16string opened;
};

// A picture file whose top half is red and bottom half blue.
class FakeImporter : public CQZ_MediaImporter {
public:
    // The log is held by reference because it has to outlive the importer: the tests read the
    // counts after DrawPreview has already destroyed the object that wrote them.
    FakeImporter(ImporterLog& log, bool opens, std::uint32_t width, std::uint32_t height)
        : log_(log), opens_(opens), width_(width), height_(height) {
        ++log_.made;
    }
    ~FakeImporter() override { ++log_.destroyed; }

    bool Open(const CQZ_FilePath& path) override {
        log_.opened = path.GetPath();
        return opens_;
    }
    // The requested depth and region are only logged. The answer is always the whole picture at 32
    // bits, so a caller that asked for 24 has to go by the depth stored in the picture, not by its
    // own request.
    bool ReadPixels(int frame, CQZ_Image& picture, const RECT* region, int bitsPerPixel) override {
        ++log_.reads;
        log_.frame = frame;
        log_.regionGiven = region != nullptr;
        log_.bitsPerPixel = bitsPerPixel;
        picture.width = width_;
        picture.height = height_;
        picture.bitsPerPixel = 32;
        picture.pixels.resize(std::size_t(width_) * height_ * 4);
        // Rows above height / 2 are red: of 50 rows, 0 to 24 are red and 25 to 49 blue. The bytes
        // go in as R, G, B, A while the surface holds ARGB words, so mixing up the channel order
        // would swap the two colours the tests look for.
        for (std::uint32_t y = 0; y < height_; ++y) {
            // R, G, B, A
            const std::uint8_t pixel[4] = {std::uint8_t(y < height_ / 2 ? 255 : 0), 0,
                                           std::uint8_t(y < height_ / 2 ? 0 : 255), 255};
            for (std::uint32_t x = 0; x < width_; ++x)
                std::memcpy(&picture.pixels[(std::size_t(y) * width_ + x) * 4], pixel, 4);
        }
        return true;
    }

private:
    ImporterLog& log_;
    bool opens_;
    std::uint32_t width_, height_;
};

// Counts the pixels that differ from kEmpty over the whole surface, so a single stray pixel is
// enough to make it false.
bool IsEmpty(cairo_surface_t* surface) {
    return CountPixels(surface, AreaOf(surface), [](std::uint32_t p) { return p != kEmpty; }) == 0;
}

// The importer finder and the headless dialog handler are installed globally and their lambdas
// refer to the running test. TearDown therefore removes both, or a later test could call into a
// fixture that no longer exists.
class FileDialogPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            SetupDrawSurface(&surface_, kFilePreviewSize, kFilePreviewSize, DRAW_SURFACE_IMAGE));
    }
    void TearDown() override {
        SetMediaImporterFinder(nullptr);
        headless::SetFileDialogHandler(nullptr);
    }

    // Every file gets an importer of a width x height picture.
    void InstallImporter(std::uint32_t width, std::uint32_t height, bool opens = true) {
        // The size and the opens flag are captured by value because the finder is called long
        // after this function has returned. Only the log is reached through the fixture, so
        // resetting log_ between cases also resets what later importers write to.
        SetMediaImporterFinder([=, this](const CQZ_FilePath&) {
            return std::make_unique<FakeImporter>(log_, opens, width, height);
        });
    }

    ImporterLog log_;
    draw_test::DrawCanvas canvas_;
    // Bound to a member of canvas_, which must stay declared before it, since members are
    // initialised in order of declaration.
    DRAW_SURFACE& surface_ = canvas_.surface;
    CQZ_FileOpenDialog dialog_{FILE_DIALOG_OPEN};
    const CQZ_FilePath file_{u"/pictures/card.png"};
};

// The picture is scaled by the smaller of the two ratios to the preview size. 100 x 50 doubles to
// 200 x 100, with the width as the limit. 1000 x 2 shrinks by five, which would leave 0.4 of a
// row, and the expected height is still 1.
TEST_F(FileDialogPreviewTest, ThePictureFitsInsideTheSurfaceAtTheTopLeft) {
    struct Case {
        std::uint32_t width, height;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {100, 50, 200, 100},   // enlarged
        {50, 100, 100, 200},   // upright
        {400, 400, 200, 200},  // reduced to the whole surface
        {1000, 2, 200, 1},     // a sliver keeps one row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        // All cases draw on the same surface. Without clearing, the 200 x 100 picture of the first
        // case would still cover the pixel at (100, 0) that the second expects to be empty.
        ClearDrawSurface(&surface_);
        log_ = ImporterLog{};
        InstallImporter(k.width, k.height);

        EXPECT_TRUE(dialog_.DrawPreview(&file_, &surface_));
        EXPECT_EQ(log_.opened, u"/pictures/card.png");
        EXPECT_EQ(log_.frame, 0);
        EXPECT_EQ(log_.bitsPerPixel, 24);
        EXPECT_FALSE(log_.regionGiven);
        // One importer serves one preview, and it is already gone when DrawPreview returns.
        EXPECT_EQ(log_.made, 1);
        EXPECT_EQ(log_.destroyed, 1);

        cairo_surface_t* store = surface_.surface;
        const int w = k.fittedWidth, h = k.fittedHeight;
        // The top byte is the alpha, so both corners of the fitted area must be fully opaque,
        // whatever colour the scaling gave them.
        EXPECT_EQ(PixelAt(store, 0, 0) >> 24, 0xFFu);
        EXPECT_EQ(PixelAt(store, w - 1, h - 1) >> 24, 0xFFu);
        if (h > 1) {  // one row mixes both halves
            EXPECT_EQ(PixelAt(store, 0, 0), kRed);
            EXPECT_EQ(PixelAt(store, w - 1, 0), kRed);
            EXPECT_EQ(PixelAt(store, 0, h - 1), kBlue);  // rows stay top-down
            EXPECT_EQ(PixelAt(store, w - 1, h - 1), kBlue);
        }
        // The pixel just right of the picture exists only if the picture is narrower than the
        // surface; the check below does the same for the row underneath. The 400 x 400 case fills
        // the surface and skips both.
        if (w < kFilePreviewSize) {
            EXPECT_EQ(PixelAt(store, w, 0), kEmpty);
        }
        if (h < kFilePreviewSize) {
            EXPECT_EQ(PixelAt(store, 0, h), kEmpty);
        }
    }
}

TEST_F(FileDialogPreviewTest, WithoutAPictureToReadNothingIsDrawn) {
    // No file at all: false, and no importer is asked for.
    InstallImporter(100, 50);
    EXPECT_FALSE(dialog_.DrawPreview(nullptr, &surface_));
    EXPECT_EQ(log_.made, 0);

    // No finder installed, a finder without an importer for the file, and an
    // importer that cannot open it: true, the surface untouched.
    enum class Setup { NoFinder, NoImporter, OpenFails };
    // The surface is not cleared between the setups, so anything drawn by one of them would also
    // fail those after it.
    for (const Setup setup : {Setup::NoFinder, Setup::NoImporter, Setup::OpenFails}) {
        SCOPED_TRACE(static_cast<int>(setup));
        log_ = ImporterLog{};
        switch (setup) {
        case Setup::NoFinder: SetMediaImporterFinder(nullptr); break;
        case Setup::NoImporter:
            SetMediaImporterFinder([](const CQZ_FilePath&) { return nullptr; });
            break;
        case Setup::OpenFails: InstallImporter(100, 50, false); break;
        }
        EXPECT_TRUE(dialog_.DrawPreview(&file_, &surface_));
        EXPECT_TRUE(IsEmpty(surface_.surface));
        EXPECT_EQ(log_.reads, 0);
        // The first two setups create no FakeImporter, so this compares 0 with 0. For the one that
        // fails to open, it shows that the failure path destroys the importer too.
        EXPECT_EQ(log_.destroyed, log_.made);
    }

    // Wider than the built-in resampler's cairo images can be: still true.
    log_ = ImporterLog{};
    // Cairo limits image surfaces to 32767 pixels a side. Four rows are enough to pass that limit
    // in width while the fake picture stays at 640,000 bytes.
    InstallImporter(40000, 4);
    EXPECT_TRUE(dialog_.DrawPreview(&file_, &surface_));
    EXPECT_EQ(log_.destroyed, 1);
}

TEST_F(FileDialogPreviewTest, TheChoosersSidePanelDrawsThroughThePreview) {
    InstallImporter(100, 50);
    bool drawn = false;
    // Each of these starts at the opposite of what is expected at the end, so the test cannot pass
    // if the handler or its drawing code never runs.
    std::uint32_t corner = kEmpty, belowPicture = kRed;
    bool folderHasPreview = true;
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        // The same handler answers both dialogs below and tells them apart by mode. A folder
        // request is only asked whether it carries a preview callback, which is not called.
        if (request.mode == FILE_CHOOSER_MODE::Folder) {
            folderHasPreview = static_cast<bool>(request.preview);
            return std::optional<FILE_CHOOSER_RESULT>();
        }
        const ImageCanvas panel(kFilePreviewSize, kFilePreviewSize);
        drawn = request.preview(u"/pictures/card.png", panel.surface);
        // The 100 x 50 picture doubles to 200 x 100: (199, 99) is its last pixel, in the blue
        // half, and (0, 100) lies in the first row below it.
        corner = PixelAt(panel.surface, 199, 99);
        belowPicture = PixelAt(panel.surface, 0, 100);
        return std::optional<FILE_CHOOSER_RESULT>();  // the user cancels
    });

    // False because the handler returns no result, as for a cancel. The preview was drawn while
    // Show was still running.
    EXPECT_FALSE(dialog_.Show(std::make_unique<FILE_DIALOG_REQUEST>(), nullptr, nullptr));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(corner, kBlue);
    EXPECT_EQ(belowPicture, kEmpty);
    EXPECT_EQ(log_.opened, u"/pictures/card.png");
    EXPECT_EQ(log_.destroyed, 1);

    CQZ_FolderChooseDialog folders(FILE_DIALOG_FOLDER);
    EXPECT_FALSE(folders.Show(std::make_unique<FILE_DIALOG_REQUEST>(), nullptr, nullptr));
    EXPECT_FALSE(folderHasPreview);
}

}  // namespace
