/*
 * Converts colours between RGB, CMYK and HSV and keeps the RGB and CMYK forms held in one colour
 * together. CMYK to RGB blends a table of sixteen printed colours, while RGB to CMYK is plain
 * arithmetic, so a round trip can change a colour: RGB black becomes black ink 1, which converts
 * back to 0.1373, 0.1216, 0.1255. Each setter writes one form and derives the other from it. The
 * model flag then decides which form is compared and whether the RGB form is derived again before
 * packing.
 */
#include "foundation/system/color.h"

#include <algorithm>
#include <cmath>

namespace {

// A value that is not a number fails both tests and comes back unchanged.
double Clamp01(double v) {
    if (v < 0.0) {
        return 0.0;
    }
    if (v > 1.0) {
        return 1.0;
    }
    return v;
}

// Printed colour of each ink combination, indexed by bits C=8, M=4, Y=2, K=1.
struct InkRow {
    double red, green, blue;
};
// The row order must match the bits used in ConvertCmykToRgb: cyan with magenta is 8 + 4, row 12.
constexpr InkRow kInkTable[16] = {
    {1, 1, 1},                 // paper
    {0.1373, 0.1216, 0.1255},  // K
    {1, 0.949, 0},             // Y
    {0.1098, 0.102, 0},        // Y K
    {0.9255, 0, 0.549},        // M
    {0.1412, 0, 0},            // M K
    {0.9294, 0.1098, 0.1412},  // M Y
    {0.1333, 0, 0},            // M Y K
    {0, 0.6784, 0.9373},       // C
    {0, 0.0588, 0.1412},       // C K
    {0, 0.651, 0.3137},        // C Y
    {0, 0.0745, 0},            // C Y K
    {0.1804, 0.1922, 0.5725},  // C M
    {0, 0, 0.0078},            // C M K
    {0.2118, 0.2119, 0.2235},  // C M Y
    {0, 0, 0},                 // C M Y K
};

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
int ToByte(double v) {
    const double scaled = v * 255.0 + 0.5;
    // Also keeps a value that is not a number away from the integer cast.
    if (!(scaled >= 0.0)) {
        return 0;
    }
    // Tested before the cast, because converting a double too large for an int is undefined.
    if (scaled >= 255.0) {
        return 255;
    }
    return static_cast<int>(scaled);
}

}  // namespace

bool ConvertRgbToCmyk(double red, double green, double blue, double& cyan, double& magenta,
                      double& yellow, double& black) {
    const double c = 1.0 - red;
    const double m = 1.0 - green;
    const double y = 1.0 - blue;
    // Black takes the whole share common to the three inks. RGB 0.5, 0.25, 0 gives c 0.5, m 0.75,
    // y 1, so black is 0.5 and the rest becomes cyan 0, magenta 0.5, yellow 1.
    black = std::min(std::min(1.0, c), std::min(m, y));
    // Full black leaves nothing to share out, and the division below would be by zero.
    if (black == 1.0) {
        cyan = magenta = yellow = 0.0;
    } else {
        cyan = (c - black) / (1.0 - black);
        magenta = (m - black) / (1.0 - black);
        yellow = (y - black) / (1.0 - black);
    }
    return true;
}

bool ConvertCmykToRgb(double cyan, double magenta, double yellow, double black, double& red,
                      double& green, double& blue) {
    const double amounts[4] = {cyan, magenta, yellow, black};
    const int bits[4] = {8, 4, 2, 1};
    double r = 0.0, g = 0.0, b = 0.0;
    for (int combination = 0; combination < 16; ++combination) {
        double weight = 1.0;
        for (int ink = 0; ink < 4; ++ink) {
            // The weight is the share of paper covered by exactly this combination; the sixteen
            // add up to 1. With cyan 0.5 alone, paper and C weigh 0.5 each, so red is 0.5 and
            // green 0.8392.
            weight *= (combination & bits[ink]) ? amounts[ink] : 1.0 - amounts[ink];
        }
        r += weight * kInkTable[combination].red;
        g += weight * kInkTable[combination].green;
        b += weight * kInkTable[combination].blue;
    }
    // The ink amounts are not checked, and amounts outside 0..1 can push the sums out of range.
    red = Clamp01(r);
    green = Clamp01(g);
    blue = Clamp01(b);
    return true;
}

bool ConvertHsvToRgb(double hue, double saturation, double value, double& red, double& green,
                     double& blue) {
    // Written as "inside" tests so that a value that is not a number is refused.
    if (!(saturation >= 0.0 && saturation <= 1.0) || !(value >= 0.0 && value <= 1.0) ||
        !(hue >= 0.0 && hue <= 360.0)) {
        return false;
    }
    if (saturation == 0.0) {
        red = green = blue = value;
        return true;
    }
    // Left at 360, the sector would be 6 with f 0, and the default case would give magenta instead
    // of red.
    if (hue == 360.0) {
        hue = 0.0;
    }
    // The whole part picks one of six sectors and f is the position in it. Hue 90 at full
    // saturation and value gives sector 1, f 0.5, p 0 and q 0.5, so RGB 0.5, 1, 0.
    const double sector = hue / 60.0;
    const int i = static_cast<int>(sector);
    const double f = sector - i;
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - f * saturation);
    const double t = value * (1.0 - (1.0 - f) * saturation);
    switch (i) {
    case 0:
        red = value;
        green = t;
        blue = p;
        break;
    case 1:
        red = q;
        green = value;
        blue = p;
        break;
    case 2:
        red = p;
        green = value;
        blue = t;
        break;
    case 3:
        red = p;
        green = q;
        blue = value;
        break;
    case 4:
        red = t;
        green = p;
        blue = value;
        break;
    // Sector 5, hues from 300 to just under 360.
    default:
        red = value;
        green = p;
        blue = q;
        break;
    }
    return true;
}

void CQZ_Color::SetRgb(double r, double g, double b) {
    red = Clamp01(r);
    green = Clamp01(g);
    blue = Clamp01(b);
    ConvertRgbToCmyk(red, green, blue, cyan, magenta, yellow, black);
}

// The inks are kept as given, without clamping; the derived RGB form is clamped.
void CQZ_Color::SetCmyk(double c, double m, double y, double k) {
    cyan = c;
    magenta = m;
    yellow = y;
    black = k;
    ConvertCmykToRgb(cyan, magenta, yellow, black, red, green, blue);
}

void CQZ_Color::SetHsv(double hue, double saturation, double value) {
    // A refused colour leaves the outputs unwritten, so it is set to black here.
    if (!ConvertHsvToRgb(hue, saturation, value, red, green, blue)) {
        red = green = blue = 0.0;
    }
    ConvertRgbToCmyk(red, green, blue, cyan, magenta, yellow, black);
}

uint32_t CQZ_Color::ToColorRef() {
    if (model == COLOR_MODEL_CMYK) {
        ConvertCmykToRgb(cyan, magenta, yellow, black, red, green, blue);
    }
    // Red goes in the lowest byte: RGB 1, 0.5, 0 packs to 0x000080FF.
    return static_cast<uint32_t>(ToByte(red)) | (static_cast<uint32_t>(ToByte(green)) << 8) |
           (static_cast<uint32_t>(ToByte(blue)) << 16);
}

bool CQZ_Color::IsEqual(const CQZ_Color& other) const {
    if (model != other.model) {
        return false;
    }
    // Compares the master form exactly, without tolerance; the derived form is ignored. HSV and
    // grey colours compare by RGB.
    if (model == COLOR_MODEL_CMYK) {
        if (!(cyan == other.cyan && magenta == other.magenta && yellow == other.yellow &&
              black == other.black)) {
            return false;
        }
    } else if (!(red == other.red && green == other.green && blue == other.blue)) {
        return false;
    }
    return alpha == other.alpha;
}
