#pragma once
// Colour reduction: a 5 x 5 Gaussian smoothing, an octree of the smoothed
// colours pruned to the wanted number of leaves, a palette sorted dark to
// light, and every smoothed pixel mapped to its nearest palette colour.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/filters/image_filter.h"

// A picture as palette indexes.
struct INDEXED_MAP {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<int> indexes;                                   // one per pixel, rows top down
    int colorCount = 0;                                         // palette entries used
    std::array<std::array<std::uint8_t, 4>, 256> colorTable{};  // R, G, B, 0
};

class CQZ_ImageFilterQuantize2 : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterQuantize2();
    CQZ_ImageFilter* Clone() const override;  // the defaults

    // The target becomes a 24-bit picture of the source's size holding the
    // palette colours, with that palette attached. An empty source gives an
    // empty target and palette. False when the source has no pixels of a
    // handled depth (target untouched).
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);
    // Null for a source that is not a whole 8-, 24- or 32-bit picture; 8-bit
    // pixels count as grey colours.
    std::unique_ptr<INDEXED_MAP> Quantize(const CQZ_Image& source) const;

    int colorCount = 5;  // 1 .. 256
};
