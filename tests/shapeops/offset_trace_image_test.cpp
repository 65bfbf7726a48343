// The offset's raster method: an image is drawn, thresholded and handed to
// the bitmap tracer in memory, and the traced ink, placed where the image
// lies, is offset with the other sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/services/bitmap_tracer.h"
#include "model/services/model_services.h"
#include "shapeops/object_offset.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Traces the box around the ink, one internal unit a pixel.
class BoxTracer : public CQZ_BitmapTracer {
public:
    CQZ_MivoObjectShape* TraceToShapes(const uint8_t* pixels, int32_t width, int32_t height,
                                       int32_t bitsPerPixel, int32_t stride, const CQZ_FilePath&,
                                       const TRACE_BITMAP_SETTINGS&) override {
        ++calls;
        EXPECT_EQ(bitsPerPixel, 8);
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixels[y * stride + x] == 0) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return nullptr;
        return NewShape({RectanglePath(x0, y0, x1 + 1, y1 + 1)});
    }
    int calls = 0;
};

// 40 x 20 pixels at 96 dots per inch: the left half black, the rest white.
std::unique_ptr<CQZ_MivoObjectImage> HalfBlackImage() {
    CQZ_Image picture;
    picture.width = 40;
    picture.height = 20;
    picture.bitsPerPixel = 32;
    picture.resolutionX = picture.resolutionY = 96;
    picture.pixels.assign(40 * 20 * 4, 0xFF);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = &picture.pixels[(y * 40 + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    }
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    EXPECT_TRUE(image->SetPicture(picture, SET_PICTURE_DISPLAY));
    image->resolutionX = image->resolutionY = 96;
    image->Translate(1.0, 0.5, TRANSFORM_COMMIT);
    return image;
}

TEST(OffsetTraceImage, TracedInkIsOffsetWhereTheImageLies) {
    const MODEL_SERVICES saved = ModelServices();
    BoxTracer tracer;
    InstallModelService(&MODEL_SERVICES::bitmapTracer, &tracer);
    std::unique_ptr<CQZ_MivoObjectImage> image = HalfBlackImage();
    CQZ_MivoObjectUtilsOffset offset;
    offset.AddObject(image.get(), LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.distance = 4.8;
    settings.refitResult = 0;
    // Without the raster method an image has no outline to offset.
    EXPECT_EQ(offset.OffsetPaths(settings), nullptr);
    EXPECT_EQ(tracer.calls, 0);

    settings.traceImages = 1;
    std::unique_ptr<CQZ_MivoObjectShape> grown(offset.OffsetPaths(settings));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(tracer.calls, 1);
    const BOX_2D box = grown->GetBounds();
    EXPECT_NEAR(box.x0, 96 - 4.8, 1.01);
    EXPECT_NEAR(box.y0, 48 - 4.8, 1.01);
    EXPECT_NEAR(box.x1, 96 + 20 + 4.8, 1.01);
    EXPECT_NEAR(box.y1, 48 + 20 + 4.8, 1.01);
    // Every call traces again.
    std::unique_ptr<CQZ_MivoObjectShape> again(offset.OffsetPaths(settings));
    EXPECT_EQ(tracer.calls, 2);

    // Above the threshold nothing is ink: the image gives nothing.
    settings.traceThreshold = 0;
    EXPECT_EQ(offset.OffsetPaths(settings), nullptr);
    InstallModelServices(saved);
}

}  // namespace
