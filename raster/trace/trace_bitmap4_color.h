#pragma once
// CQZ_TraceBitmap4Color: traces a picture reduced to a few colours (a 24-bit
// picture with its palette) into one group holding one filled shape per
// enabled colour, each traced as its own bitmap like the one-colour tracer.
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/trace/trace_bitmap4.h"

// The traced shape of one colour; null when its trace failed.
struct TRACE_COLOR_LAYER {
    std::unique_ptr<CQZ_MivoObject> shape;
};

// Status of TraceColors for a picture without palette.
constexpr int TRACE_NO_PALETTE = 3;

class CQZ_TraceBitmap4Color : public CQZ_TraceBitmap4 {
public:
    // 0 done (result holds a new group, possibly empty), 3 the picture has
    // no palette, 2 the picture, region or settings are unusable, -1 Potrace
    // cannot be loaded (error says why; result stays null). The
    // group's children are named "1", "2", ... from the last traced colour
    // on; empty layers are left out, and with dropLastColor the last traced
    // colour too when more than one is left. With cumulativeColors each
    // colour's bitmap also holds the colours traced before it.
    virtual int TraceColors(const CQZ_Image& image, TRACE_PARAMS& params);

    TRACE_PARAMS* params = nullptr;  // the current trace's, not owned
    std::vector<TRACE_COLOR_LAYER> layers;
    int32_t layerCount = 0;  // layers whose shape has an outline node

protected:
    // Traces the pixels flagged in foreground (one flag per pixel of a
    // width x height rectangle) into layers[index], styled with colorRef
    // (0x00BBGGRR).
    void TraceLayer(std::size_t index, uint32_t colorRef, const std::vector<uint8_t>& foreground,
                    int width, int height);
};
