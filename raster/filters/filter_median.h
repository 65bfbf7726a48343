#pragma once
// The exact median of the (2r + 1) x (2r + 1) square around each pixel,
// every byte of a pixel filtered (alpha too); pixels beyond the edges repeat
// the nearest edge pixel. Column histograms slide down the picture and a
// window histogram across it, so the cost per pixel does not grow with the
// radius; the picture is worked in vertical stripes to bound the histogram
// memory.
#include "raster/filters/filter_controls.h"
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterMedian2 : public CQZ_ImageFilter {
public:
    // The window histogram counts (2r + 1)² values in 16 bits.
    static constexpr int kMaxRadius = 127;

    CQZ_ImageFilterMedian2();
    CQZ_ImageFilter* Clone() const override;  // copies the radius
    // The radius's label, edit box (0 .. 100) and slider.
    bool DestroyControls() override { return controls.Destroy(); }
    bool OnCommand(int id) override { return controls.Command(*this, id, radius); }
    bool OnScroll(int code, void* source) override {
        return controls.Scroll(*this, code, source, radius);
    }
    bool CreateControls() override { return false; }
    // 0 changes nothing; false, the picture unchanged, for a radius below 0
    // or above kMaxRadius.
    bool Apply(CQZ_Image* image) override;

    int radius = 2;
    FILTER_CONTROLS controls{0, 100};
};
