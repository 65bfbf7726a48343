#pragma once
// Brightness and contrast about a midpoint, on the colour of 24- and 32-bit
// pictures (alpha kept).
#include "raster/filters/image_filter.h"

class CQZ_ImageFilterBrightness : public CQZ_ImageFilter {
public:
    CQZ_ImageFilterBrightness();
    CQZ_ImageFilter* Clone() const override;  // brightness and contrast
    bool Apply(CQZ_Image* image) override;
    bool CreateControls() override { return false; }
    bool OnCommand(int) override { return true; }
    bool ReadXml(const CQZ_XmlElement* element) override;
    bool WriteXml(CQZ_XmlWriter* writer) override;

    // Into a target of the same size; a 32-bit target takes the source's
    // alpha. Other depths are left alone.
    bool ApplyTo(const CQZ_Image& source, CQZ_Image& target);
    // The new value of one channel value.
    int Map(int value) const;

    int brightness = 0;
    int contrast = 0;
    int midpoint = 127;
};
