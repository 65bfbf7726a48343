#pragma once
// A fixed sharpening convolution (5 x 5 at most, smaller on smaller
// pictures). Pixels beyond the edges repeat the nearest edge pixel.
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterSharpen : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterSharpen();
    CQZ_ImageFilter* Clone() const override;
    // 8-bit grey, and R, G, B of 24- and 32-bit pictures (alpha kept).
    bool Apply(CQZ_Image* image) override;
};

// Width of a Gaussian kernel: 2 ceil(radius) + 1 for a positive radius,
// else the widest odd width whose edge weight still counts at 8 bits.
int OptimalKernelWidth(double radius, double sigma);
// Convolves the colour channels with a width x width kernel (normalised by
// its sum here). False, nothing changed, for an even width or one larger
// than the picture.
bool ConvolveImage(CQZ_Image* image, int width, const double* kernel);
