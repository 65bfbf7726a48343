// The trace dialog's preview: zoom limits, where the picture lies, crop
// drags, the mask brush, the source opacity and the colour pick.
#include "dialogs/trace/trace_preview.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/image_compare.h"
#include "trace_controls_window.h"

namespace {

using namespace platform;
using testing_support::Rgb;
using testing_support::RgbAt;

// A picture of the size: 32 bits, the left half red, the right half blue.
CQZ_Image Picture(uint32_t width, uint32_t height) {
    CQZ_Image image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = 32;
    // The size comes from the fields above, so they have to be set before this call.
    image.pixels.resize(image.ExpectedBytes());
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Four bytes a pixel with no padding between rows. The index is widened first, so a
            // large picture does not wrap in 32 bits.
            uint8_t* p = image.pixels.data() + (size_t(y) * width + x) * 4;
            const bool left = x < width / 2;
            // Bytes are red, green, blue, alpha. With a width of 100 columns 0 to 49 are red; with
            // a width of 1 the half is 0 and the pixel is blue.
            p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255, p[3] = 255;
        }
    }
    return image;
}

// An 8-bit prepared bitmap: black (traced) on the left half, white beyond.
CQZ_Image Prepared(uint32_t width, uint32_t height) {
    CQZ_Image image;
    image.width = width;
    image.height = height;
    // One byte a pixel here, so the index of a pixel is also its byte offset.
    image.bitsPerPixel = 8;
    image.pixels.resize(image.ExpectedBytes());
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            image.pixels[size_t(y) * width + x] = x < width / 2 ? 0 : 255;
    }
    return image;
}

// Puts a preview control in a 400 x 300 window and lets it talk to a recording host, so tests can
// drive its mouse handlers directly and read the results from the host's fields. The expected
// origins and zooms below all depend on that window size.
class TracePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        preview_ = std::make_unique<CQZ_MivoControlAutotrace4Preview>(&host_);
        parent_ = trace_test::CreateParent(u"TracePreviewTestParent", 420, 320);
        trace_test::Attach(*preview_, parent_, kTracePreviewClass, 1153, RECT{0, 0, 400, 300});
        headless::PumpMessages();
    }

    void TearDown() override {
        // The control goes first, while the window it was attached to still exists.
        preview_.reset();
        DestroyWindow(parent_);
    }

    // Shows a picture with the crop covering all of it. The crop is set before the refresh, which
    // then fits the zoom, so a test that wants another zoom or crop must set it afterwards.
    void Show(const CQZ_Image& picture) {
        preview_->SetSourceImage(picture);
        host_.cropLeft = host_.cropTop = 0;
        host_.cropRight = static_cast<int32_t>(picture.width);
        host_.cropBottom = static_cast<int32_t>(picture.height);
        preview_->Refresh(TRACE_REFRESH_FIT);
    }

    // Zoom 1 with the picture at a known place.
    void AtZoomOne() {
        // Show leaves the fitted zoom behind. Setting the field alone does not move the picture;
        // Render works out the origin for the new zoom, and tests read it after this call.
        preview_->zoom = 1.0;
        preview_->Render();
    }

    // Declared before the preview, which keeps a pointer to it, so the host is destroyed later.
    trace_test::RecordingHost host_;
    std::unique_ptr<CQZ_MivoControlAutotrace4Preview> preview_;
    HWND parent_ = nullptr;
};

TEST_F(TracePreviewTest, ZoomOutStopsAtATenth) {
    Show(Picture(100, 80));
    preview_->zoom = 0.15;
    // 0.15 less 0.1 would be 0.05, so the step ends at the limit; the next step out has no effect
    // and a step in starts from 0.1.
    preview_->Zoom(TRACE_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview_->zoom, 0.1);
    preview_->Zoom(TRACE_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview_->zoom, 0.1);
    preview_->Zoom(TRACE_ZOOM_IN, 0.1);
    EXPECT_NEAR(preview_->zoom, 0.2, 1e-12);
}

TEST_F(TracePreviewTest, SmallPicturesAreCentredLargeOnesStartAtTheMargin) {
    Show(Picture(100, 80));
    AtZoomOne();
    // 400 - (100 + 20) = 280 free across, 300 - (80 + 20) = 200 down.
    EXPECT_EQ(preview_->origin.x, 140);
    // Half of the free space goes on each side: 280 / 2 = 140 and 200 / 2 = 100.
    EXPECT_EQ(preview_->origin.y, 100);
    Show(Picture(1000, 900));
    AtZoomOne();
    // 1000 + 20 does not fit in 400, so nothing is left to share out and only the margin of 10
    // remains.
    EXPECT_EQ(preview_->origin.x, 10);
    EXPECT_EQ(preview_->origin.y, 10);
}

TEST_F(TracePreviewTest, FitZoomLeavesTheMargins) {
    // With 10 pixels of margin on each side the picture takes 200 x 150, so both directions give a
    // zoom of 2 before the 0.02 is taken off.
    Show(Picture(180, 130));
    // min(400 / 200, 300 / 150) - 0.02
    EXPECT_NEAR(preview_->zoom, 1.98, 1e-12);
    EXPECT_NEAR(preview_->FitZoom(), 1.98, 1e-12);
}

// One drag from press to release. The points are offsets from the picture's origin, and the
// expected crop is the one after the release, starting from (20, 20) to (80, 60).
struct CropDrag {
    const char* name;
    int downX, downY;  // picture pixels at zoom 1
    int moveX, moveY;
    RECT expected;
};

TEST_F(TracePreviewTest, CropDrags) {
    // The handles lie on the crop's edges, while a press inside moves the whole crop. In the move
    // past the edge the drag is 40 across, which would put the right side at 120; it stops at 100,
    // and the width of 60 puts the left side at 40.
    const CropDrag drags[] = {
        // A handle moved less than 4 pixels changes nothing.
        {"small move", 20, 20, 23, 22, RECT{20, 20, 80, 60}},
        {"top-left handle", 20, 20, 30, 25, RECT{30, 25, 80, 60}},
        {"right handle", 80, 40, 90, 40, RECT{20, 20, 90, 60}},
        // The left handle past the right edge: swapped on release.
        {"left past right", 20, 40, 95, 40, RECT{80, 20, 95, 60}},
        {"bottom handle clamped", 50, 60, 50, 150, RECT{20, 20, 80, 80}},
        // Moved past the right edge of the picture: the width stays.
        {"move past the edge", 50, 40, 90, 45, RECT{40, 25, 100, 65}},
        {"move less than 4", 50, 40, 52, 43, RECT{20, 20, 80, 60}},
    };
    Show(Picture(100, 80));
    host_.editMode = TRACE_EDIT_CROP;
    AtZoomOne();
    const int ox = preview_->origin.x, oy = preview_->origin.y;
    for (const CropDrag& d : drags) {
        SCOPED_TRACE(d.name);
        // The drag before has changed the crop, so each one starts again from the same rectangle.
        host_.cropLeft = 20, host_.cropTop = 20, host_.cropRight = 80, host_.cropBottom = 60;
        preview_->zoom = 1.0;
        EXPECT_TRUE(preview_->OnMouseDown(ox + d.downX, oy + d.downY));
        preview_->zoom = 1.0;  // the refreshes may fit the zoom again
        preview_->OnMouseMove(ox + d.moveX, oy + d.moveY);
        preview_->OnMouseUp(ox + d.moveX, oy + d.moveY);
        EXPECT_EQ(host_.cropLeft, d.expected.left);
        EXPECT_EQ(host_.cropTop, d.expected.top);
        EXPECT_EQ(host_.cropRight, d.expected.right);
        EXPECT_EQ(host_.cropBottom, d.expected.bottom);
        // The release must end the drag even when the crop did not change, or later mouse moves
        // would go on dragging.
        EXPECT_EQ(preview_->dragState, TRACE_DRAG_NONE);
    }
}

TEST_F(TracePreviewTest, MaskBrushPaintsOverlayAndPreparedBitmap) {
    Show(Picture(100, 80));
    host_.prepared = Prepared(100, 80);
    preview_->SetOverlayImage(host_.prepared);
    host_.brushSize = 10;
    preview_->tool = TRACE_TOOL_MASK_BRUSH;
    preview_->zoom = 1.0;
    // With zoom 1 and the origin at 0 window points are picture pixels. Render would centre the
    // picture again, so the dab follows directly.
    preview_->origin = POINT{0, 0};
    preview_->PaintMaskDab(2, 50);
    cairo_surface_t* overlay = preview_->overlaySurface.surface;
    for (int y = 40; y < 60; ++y) {
        for (int x = 0; x < 12; ++x) {
            // A brush of 10 at (2, 50) reaches from 5 before to 4 after the centre: rows 45 to 54
            // and columns -3 to 6, of which those left of 0 are cut off.
            const bool inside = x <= 6 && y >= 45 && y <= 54;
            const uint8_t value = host_.prepared.pixels[size_t(y) * 100 + x];
            if (inside) {
                EXPECT_EQ(value, 50) << x << ", " << y;
                EXPECT_EQ(RgbAt(overlay, x, y), (Rgb{90, 255, 90})) << x << ", " << y;
            } else {
                // The prepared bitmap holds only 0 and 255 at first, so a 50 here could come only
                // from the brush.
                EXPECT_NE(value, 50) << x << ", " << y;
            }
        }
    }
    // The background brush marks 240 in white.
    host_.brushKind = TRACE_BRUSH_BACKGROUND;
    preview_->PaintMaskDab(60, 10);
    // This point was 255 before, so 240 shows that the background mark is kept apart from plain
    // white.
    EXPECT_EQ(host_.prepared.pixels[size_t(10) * 100 + 60], 240);
    EXPECT_EQ(RgbAt(overlay, 60, 10), (Rgb{255, 255, 255}));
}

TEST_F(TracePreviewTest, SourceOpacityShowsSourceOrOverlay) {
    Show(Picture(100, 80));
    host_.prepared = Prepared(100, 80);
    preview_->SetCroppedOverlayImage(host_.prepared);
    AtZoomOne();
    const int ox = preview_->origin.x, oy = preview_->origin.y;
    // The surface is taken once and read after each render, so Render has to keep drawing into the
    // same one.
    cairo_surface_t* view = preview_->viewSurface.surface;
    preview_->sourceOpacity = 1.0;
    preview_->Render();
    EXPECT_EQ(RgbAt(view, ox + 10, oy + 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(RgbAt(view, ox + 90, oy + 40), (Rgb{0, 0, 255}));
    EXPECT_TRUE(testing_support::MatchesExpectedImage(view, "trace_preview_source.png"));
    preview_->sourceOpacity = 0.0;
    preview_->Render();
    // Traced pixels of the overlay show in green and the rest in white, here from the black left
    // half and the white right half.
    EXPECT_EQ(RgbAt(view, ox + 10, oy + 40), (Rgb{0, 255, 0}));
    EXPECT_EQ(RgbAt(view, ox + 90, oy + 40), (Rgb{255, 255, 255}));
    EXPECT_TRUE(testing_support::MatchesExpectedImage(view, "trace_preview_overlay.png"));
}

TEST_F(TracePreviewTest, CropModeDimsOutsideAndDrawsTheHandles) {
    Show(Picture(100, 80));
    host_.editMode = TRACE_EDIT_CROP;
    // The crop has to be in place before AtZoomOne renders, since the pixels are read from that
    // drawing.
    host_.cropLeft = 20, host_.cropTop = 20, host_.cropRight = 80, host_.cropBottom = 60;
    AtZoomOne();
    const int ox = preview_->origin.x, oy = preview_->origin.y;
    cairo_surface_t* view = preview_->viewSurface.surface;
    // Red at half strength under the dimming, untouched inside the crop.
    const Rgb dimmed = RgbAt(view, ox + 5, oy + 40);
    // Half of red's 255 is 127 and the dimming adds about 32 to each channel: 159 for red, 32 for
    // green.
    EXPECT_NEAR(dimmed.red, 159, 2);
    EXPECT_NEAR(dimmed.green, 32, 2);
    EXPECT_EQ(RgbAt(view, ox + 30, oy + 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(RgbAt(view, ox + 20, oy + 20), (Rgb{17, 17, 17}));  // the top-left handle
    EXPECT_TRUE(testing_support::MatchesExpectedImage(view, "trace_preview_crop.png"));
}

TEST_F(TracePreviewTest, ColourPickCommitsOnThePictureAndEndsEverywhere) {
    Show(Picture(100, 80));
    AtZoomOne();
    const int ox = preview_->origin.x, oy = preview_->origin.y;
    preview_->tool = TRACE_TOOL_PICK_COLOR;
    preview_->OnMouseMove(ox + 90, oy + 5);
    ASSERT_EQ(host_.hovered.size(), 1u);
    EXPECT_EQ(host_.hovered[0], 0xFF0000u);  // blue as 0x00BBGGRR
    // A press 5 pixels left of the picture picks nothing but still ends the tool, which is why it
    // is chosen again for the second press.
    EXPECT_FALSE(preview_->OnMouseDown(ox - 5, oy + 5));
    EXPECT_TRUE(host_.picked.empty());
    EXPECT_EQ(preview_->tool, TRACE_TOOL_NONE);
    preview_->tool = TRACE_TOOL_PICK_COLOR;
    preview_->OnMouseDown(ox + 10, oy + 5);
    ASSERT_EQ(host_.picked.size(), 1u);
    EXPECT_EQ(host_.picked[0], 0x0000FFu);
}

TEST_F(TracePreviewTest, ExtremePicturesAndZoomsDrawWithoutTrouble) {
    for (const auto& size : {std::pair<uint32_t, uint32_t>{1, 100000}, {100000, 1}}) {
        Show(Picture(size.first, size.second));
        // For 1 x 100000 the fit is 300 / 100020 - 0.02, which is below zero, so the zoom has to
        // be held above it.
        EXPECT_GT(preview_->zoom, 0.0);
        int w = 0, h = 0;
        preview_->GetContentSize(w, h);
        EXPECT_GE(w, 0);
        EXPECT_GE(h, 0);
        preview_->Zoom(TRACE_ZOOM_OUT, 0.1);
        preview_->Zoom(TRACE_ZOOM_IN, 0.1);
        preview_->ZoomToFit();
    }
    Show(Picture(40, 30));
    for (int i = 0; i < 100; ++i) preview_->Zoom(TRACE_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview_->zoom, 0.1);
    // From 0.1, 300 steps of 0.1 reach about 30.1, so the check fails if an upper limit stops the
    // zoom at 30 or less.
    for (int i = 0; i < 300; ++i) preview_->Zoom(TRACE_ZOOM_IN, 0.1);
    EXPECT_GT(preview_->zoom, 30.0);
    preview_->Render();
}

}  // namespace
