#pragma once
// Grey by one of eight methods, reduced to a number of evenly spaced shades;
// the average method can dither between shades.
#include <array>
#include <cstdint>

#include "raster/filters/dither_base.h"
#include "raster/filters/image_filter.h"

enum GRAYSCALE_METHOD {
    GRAY_AVERAGE = 0,
    GRAY_MAXIMUM = 1,
    GRAY_MINIMUM = 2,
    GRAY_DESATURATION = 3,
    GRAY_LUMA = 4,
    GRAY_RED = 5,
    GRAY_GREEN = 6,
    GRAY_BLUE = 7
};

class CQZ_ImageFilterGrayscale : public CQZ_ImageFilter, public CQZ_ImageFilterDitherBase {
public:
    CQZ_ImageFilterGrayscale();
    CQZ_ImageFilter* Clone() const override;  // the defaults: nothing is copied
    // In place on 24-bit pictures: (3 R + 4 G + 2 B) / 9.
    bool Apply(CQZ_Image* image) override;

    // Grey of the source into a target of the same size (8, 24 or 32 bits).
    // The average method reads 8-bit sources too and makes a 32-bit target
    // opaque; the other methods read 24- and 32-bit sources and keep the
    // source's alpha (opaque from a 24-bit source). False for an unknown
    // method, the target untouched.
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);
    // Clamps `shades` to 2 .. 255 and maps each grey to its shade.
    void BuildShadeTable();

    int method = GRAY_AVERAGE;
    int shades = 255;
    std::array<std::uint8_t, 256> shadeTable{};

private:
    void ApplyAverage(const CQZ_Image& source, CQZ_Image& target);
};
