#pragma once
// A stack blur: a triangle-weighted running average across the rows, then
// down the columns, at a constant cost per pixel whatever the radius.
// Colour channels only (8-bit grey; R, G, B of 24- and 32-bit pictures).
#include "raster/filters/filter_controls.h"
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterGaussianBlur : public CQZ_ImageFilter {
public:
    static constexpr int kMaxRadius = 24;

    CQZ_ImageFilterGaussianBlur();
    CQZ_ImageFilter* Clone() const override;  // copies the radius
    // The radius's label, edit box (0 .. 10) and slider.
    bool DestroyControls() override { return controls.Destroy(); }
    bool OnCommand(int id) override { return controls.Command(*this, id, radius); }
    bool OnScroll(int code, void* source) override {
        return controls.Scroll(*this, code, source, radius);
    }
    // The radius is truncated to whole pixels; 0 changes nothing. False,
    // the picture unchanged, for a radius below 0, above kMaxRadius or not
    // a number.
    bool Apply(CQZ_Image* image) override;
    bool ReadXml(const CQZ_XmlElement* element) override;
    bool WriteXml(CQZ_XmlWriter* writer) override;

    double radius = 5.0;
    FILTER_CONTROLS controls{0, 10};
};
