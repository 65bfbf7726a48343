#pragma once
// Black and white by a threshold, or dithered (ordered or error diffusion).
#include "raster/filters/dither_base.h"
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterBlackWhite : public CQZ_ImageFilter, public CQZ_ImageFilterDitherBase {
public:
    CQZ_ImageFilterBlackWhite();
    CQZ_ImageFilter* Clone() const override;  // copies the threshold only
    // In place, 24-bit pictures only, no dithering.
    bool Apply(CQZ_Image* image) override;
    bool OnCommand(int) override { return true; }
    bool ReadXml(const CQZ_XmlElement* element) override;
    bool WriteXml(CQZ_XmlWriter* writer) override;

    // Black and white of the source into a target of the same size (8, 24 or
    // 32 bits; a 32-bit target is made opaque). A grey above the threshold
    // is white. Sources of other depths leave the colour untouched.
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);

    int threshold = 127;
};
