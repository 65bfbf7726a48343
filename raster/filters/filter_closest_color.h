#pragma once
// A black-and-white mask: black where a pixel lies within a weighted colour
// distance of the target colour, white elsewhere.
#include <array>
#include <cstdint>

#include "raster/filters/filter_controls.h"
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterClosestColor : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterClosestColor();
    CQZ_ImageFilter* Clone() const override;  // copies the threshold only
    // The threshold's label, edit box (0 .. 255) and slider.
    bool DestroyControls() override { return controls.Destroy(); }
    bool OnCommand(int id) override { return controls.Command(*this, id, threshold); }
    bool OnScroll(int code, void* source) override {
        return controls.Scroll(*this, code, source, threshold);
    }
    // In place on 24-bit pictures: a plain grey threshold.
    bool Apply(CQZ_Image* image) override;
    bool ReadXml(const CQZ_XmlElement* element) override;
    bool WriteXml(CQZ_XmlWriter* writer) override;

    // 24- or 32-bit source into an 8-, 24- or 32-bit target of its size;
    // a 32-bit target is written with alpha 0 (a mask, not a picture).
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);
    // The weighted squared distance of a colour from the target colour.
    double DistanceSquared(int r, int g, int b) const;

    int threshold = 100;
    FILTER_CONTROLS controls{0, 255};
    std::array<std::uint8_t, 3> targetColor{0, 0, 0};
};
