// Tracing a few-colour picture into one shape per colour.
#include "raster/trace/trace_bitmap4_color.h"

#include <string>

#include "model/group/group.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "raster/trace/potrace_library.h"
#include "raster/trace/potrace_run.h"

// Makes one foreground mask per enabled palette colour, traces each into a layer, then moves the
// surviving layers into a new group. Once the tracing has begun it returns TRACE_DONE, even if the
// group ends up with no children; the earlier returns leave result unchanged.
int CQZ_TraceBitmap4Color::TraceColors(const CQZ_Image& image, TRACE_PARAMS& traceParams) {
    layers.clear();
    layerCount = 0;
    error.clear();
    // TraceLayer reads the settings through this pointer and TakePoint reads outputFactor, so both
    // are set before the first layer.
    params = &traceParams;
    outputFactor = traceParams.outputFactor;
    if (!image.palette) return TRACE_NO_PALETTE;
    if (!image.HasPixels() || (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) ||
        image.width > uint32_t(INT32_MAX) || image.height > uint32_t(INT32_MAX) ||
        !trace::UsablePotraceSettings(traceParams)) {
        return TRACE_NO_BITMAP;
    }
    trace::TRACE_RECT rect;
    if (!trace::TraceRectangle(traceParams, int(image.width), int(image.height), rect)) {
        return TRACE_NO_BITMAP;
    }
    const std::size_t pixelBytes = image.bitsPerPixel / 8u;
    const std::size_t rowBytes = image.RowBytes();
    // One flag per pixel of the rectangle: set where the pixel is foreground
    // of the colour being traced.
    // Every layer would fail alike: no group of no colours passes as a trace.
    if (GetPotraceLibrary(&error) == nullptr) return TRACE_DECOMPOSE_FAILED;
    // One buffer serves all colours and is not cleared between them, which is what lets cumulative
    // layers build up.
    std::vector<uint8_t> foreground(std::size_t(rect.width) * std::size_t(rect.height), 0);

    const auto& entries = image.palette->entries;
    std::size_t enabled = 0;
    // This test must match the one in the tracing loop below: the count fixes the size of layers,
    // and k indexes into it. Entries from the 257th on are ignored.
    for (std::size_t i = 0; i < entries.size() && i < 256; ++i)
        if (traceParams.colorEnabled[i] != 0) ++enabled;
    layers.resize(enabled);

    std::size_t k = 0;
    for (std::size_t i = 0; i < entries.size() && i < 256; ++i) {
        if (traceParams.colorEnabled[i] == 0) continue;
        const auto& entry = entries[i];
        // Red goes into the lowest byte: entry 255, 128, 0 becomes 0x0080FF.
        const uint32_t colorRef =
            uint32_t(entry[0]) | uint32_t(entry[1]) << 8 | uint32_t(entry[2]) << 16;
        for (int y = 0; y < rect.height; ++y) {
            const uint8_t* row = image.pixels.data() + std::size_t(rect.top + y) * rowBytes +
                                 std::size_t(rect.left) * pixelBytes;
            uint8_t* flags = foreground.data() + std::size_t(y) * rect.width;
            for (int x = 0; x < rect.width; ++x) {
                const uint8_t* pixel = row + std::size_t(x) * pixelBytes;
                // Only an exact match of the three colour bytes counts; a fourth byte is ignored.
                // With cumulativeColors a miss keeps the flag of earlier colours, so enabled
                // colours A, B and C give the layers A, A+B and A+B+C. Without it each layer holds
                // its own colour alone.
                if (pixel[0] == entry[0] && pixel[1] == entry[1] && pixel[2] == entry[2])
                    flags[x] = 1;
                else if (traceParams.cumulativeColors == 0)
                    flags[x] = 0;
            }
        }
        TraceLayer(k++, colorRef, foreground, rect.width, rect.height);
    }

    auto* group = new CQZ_MivoObjectGroup;
    result = group;
    // Empty layers and those whose trace failed add nothing.
    std::erase_if(layers, [](TRACE_COLOR_LAYER& layer) {
        return !layer.shape || layer.shape->CountOutlineNodes() == 0;
    });
    // Runs after the empty layers are gone, so it drops the last layer that has an outline, not
    // necessarily the last palette colour. A single layer is kept.
    if (layers.size() > 1 && traceParams.dropLastColor != 0) layers.pop_back();
    int number = 1;
    // Goes backwards: of three layers the third becomes the first child, named 1, and the first
    // becomes the last child, named 3.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        it->shape->name = CQZ_String::FromUtf8(std::to_string(number++));
        // Ownership moves to the group, leaving null pointers in layers, which is then cleared.
        group->AddChild(it->shape.release());
    }
    layers.clear();
    return TRACE_DONE;
}

// Fills layers[index] only when it succeeds. An early return leaves that shape null, and
// TraceColors then removes the layer, so one failed colour does not stop the others.
void CQZ_TraceBitmap4Color::TraceLayer(std::size_t index, uint32_t colorRef,
                                       const std::vector<uint8_t>& foreground, int width,
                                       int height) {
    trace::BitmapPtr bitmap = trace::NewBitmap(width, height);
    if (!bitmap) return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (foreground[std::size_t(y) * width + x] != 0) trace::SetPixel(*bitmap, x, y);
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    // A rectangle without area skips Potrace and gives a shape without paths, which is later
    // removed as empty.
    if (width > 0 && height > 0) {
        trace::StatePtr state = trace::RunPotrace(*bitmap, *params);
        if (!state) return;
        ConvertCurveTree(state->plist, *shape);
    }
    if (!shape->outline.paths.empty()) shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->fillType = 1;
    shape->StoreFillColor(ColorFromColorRef(colorRef));
    shape->strokeType = 1;
    // The outline takes the fill's colour, so the stroke does not show as a colour the picture
    // lacks.
    shape->StoreStrokeColor(shape->FillColor());
    if (shape->CountOutlineNodes() > 0) ++layerCount;
    layers[index].shape = std::move(shape);
}
