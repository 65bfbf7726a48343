#pragma once
// CQZ_Color, its colour models and the conversions between RGB, CMYK and HSV.

#include <cstdint>

// Colour models: which form of a CQZ_Color the user entered and is the master.
enum CQZ_ColorModel : int32_t {
    COLOR_MODEL_CMYK = 0,
    COLOR_MODEL_RGB = 1,
    COLOR_MODEL_HSV = 2,   // entered as HSV, held in the RGB form
    COLOR_MODEL_GREY = 3,  // three equal RGB values
};

// A colour in both RGB and CMYK form (fractions 0..1), with the opacity kept
// beside it and the model flag naming the master form. A plain record: the
// setters derive one form from the other and leave the model alone.
struct CQZ_Color {
    double red;
    double green;
    double blue;
    double cyan;
    double magenta;
    double yellow;
    double black;
    double alpha;
    int32_t model;

    void SetRgb(double r, double g, double b);
    void SetCmyk(double c, double m, double y, double k);
    void SetHsv(double hue, double saturation, double value);

    // 0x00BBGGRR; a CMYK master first refreshes the RGB form.
    uint32_t ToColorRef();

    bool IsEqual(const CQZ_Color& other) const;
    bool IsDifferent(const CQZ_Color& other) const { return !IsEqual(other); }
};

bool ConvertRgbToCmyk(double red, double green, double blue, double& cyan, double& magenta,
                      double& yellow, double& black);
bool ConvertCmykToRgb(double cyan, double magenta, double yellow, double black, double& red,
                      double& green, double& blue);
// Hue 0..360, saturation and value 0..1; false, writing nothing, outside them.
bool ConvertHsvToRgb(double hue, double saturation, double value, double& red, double& green,
                     double& blue);
