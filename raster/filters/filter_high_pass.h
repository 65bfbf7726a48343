#pragma once
// High pass: the picture minus a recursive blur of it, centred on 128. Made
// for 8-bit grey; 24- and 32-bit pictures are filtered per colour channel,
// alpha copied.
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterHighPass : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterHighPass();
    CQZ_ImageFilter* Clone() const override;  // the defaults

    // The target becomes the filtered copy of the source (its size and
    // depth). Values outside 0 .. 255 wrap (300 is stored as 44). False,
    // the target a plain copy, for a sigma that is not a positive number.
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);

    double sigma = 4.0;
};
