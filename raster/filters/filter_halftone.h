#pragma once
// The halftone filter: mode 0 dithers to black and white (Floyd-Steinberg
// at the threshold), mode 1 maps a 24-bit picture to the nearest colours of
// its own palette with error diffusion and thresholds other depths.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "raster/filters/dither_base.h"
#include "raster/filters/filter_controls.h"
#include "raster/filters/image_filter.h"

enum HALFTONE_MODE { HALFTONE_DITHER = 0, HALFTONE_ERROR_DIFFUSION = 1 };
// The kernel numbers of this filter (not those of the dither modes).
enum HALFTONE_KERNEL {
    HALFTONE_FLOYD_STEINBERG = 0,
    HALFTONE_STUCKI = 1,
    HALFTONE_JARVIS_JUDICE_NINKE = 2
};

class CQZ_ImageFilterHalftone : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterHalftone();
    CQZ_ImageFilter* Clone() const override;  // copies the threshold only
    // The threshold's label, edit box (0 .. 255) and slider.
    bool DestroyControls() override { return controls.Destroy(); }
    bool OnCommand(int id) override { return controls.Command(*this, id, threshold); }
    bool OnScroll(int code, void* source) override {
        return controls.Scroll(*this, code, source, threshold);
    }
    // In place on 24-bit pictures: a plain threshold.
    bool Apply(CQZ_Image* image) override;
    bool ReadXml(const CQZ_XmlElement* element) override;
    bool WriteXml(CQZ_XmlWriter* writer) override;

    // Source into a target of the same size. A 32-bit target keeps the
    // source's alpha (opaque from sources without one). False for an
    // unknown mode, the target untouched.
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);

    int halftoneMode = HALFTONE_DITHER;
    int diffusionKernel = HALFTONE_FLOYD_STEINBERG;
    int threshold = 100;
    FILTER_CONTROLS controls{0, 255};
    DIFFUSION_KERNEL kernel = MakeDiffusionKernel(KERNEL_FLOYD_STEINBERG);
    // The distinct packed colours (R | G << 8 | B << 16) of the last source,
    // ascending, and the nearest palette colour found per looked-up colour.
    std::vector<std::uint32_t> palette;
    std::unordered_map<std::uint32_t, std::uint32_t> nearestCache;

private:
    void Threshold(const CQZ_Image& source, CQZ_Image& target) const;
    void DiffusePalette(const CQZ_Image& source, CQZ_Image& target);
    std::uint32_t Nearest(std::uint32_t colour);
};
