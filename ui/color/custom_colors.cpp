#include "ui/color/custom_colors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "ui/color/color_file_reading.h"

CQZ_Color CUSTOM_COLOR_SLOTS[kCustomColorCount] = {};

namespace {

// The file holds sixteen short elements; anything far larger is not ours.
constexpr std::uint64_t kMaxCustomColorFile = 1 << 20;

// A missing component, or one that is not a number, counts 0.
double Attribute(const CQZ_XmlElement& element, const char* name) {
    CQZ_XmlElement value;
    const double number = element.GetAttribute(name, value) ? value.GetDouble(0.0) : 0.0;
    return std::isnan(number) ? 0.0 : number;
}

// CMYK amounts are taken as they are by the conversion, where huge ones give
// colours that are not numbers: they are held to 0..1.
double Amount(const CQZ_XmlElement& element, const char* name) {
    return std::clamp(Attribute(element, name), 0.0, 1.0);
}

void ReadCustomColor(const CQZ_XmlElement& element, CQZ_Color& slot) {
    CQZ_XmlElement model;
    if (!element.GetAttribute("m", model)) return;
    CQZ_String word;
    model.GetText(word);
    if (word.IsEqualAnsi("rgb")) {
        slot.SetRgb(Attribute(element, "r"), Attribute(element, "g"), Attribute(element, "b"));
    } else if (word.IsEqualAnsi("cmyk")) {
        slot.SetCmyk(Amount(element, "c"), Amount(element, ui_color::kMagentaAttribute),
                     Amount(element, "y"), Amount(element, "k"));
    } else if (word.IsEqualAnsi("hsv")) {
        slot.SetHsv(Attribute(element, "h"), Attribute(element, "s"), Attribute(element, "v"));
    }
}

// Calls `read` with the index of each of the first sixteen children that
// has the name; a child of another name uses up its index.
template <class Read>
void ForFirstChildrenNamed(const CQZ_XmlElement& parent, const char* name, Read read) {
    XML_CHILD_LIST children;
    parent.GetChildList(children);
    const std::uint32_t count = std::min<std::uint32_t>(children.count, kCustomColorCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_XmlElement child;
        if (children.GetChild(i, child) && ui_color::ElementNameIs(child, name)) read(child, i);
    }
}

void ReadCustomColorList(const CQZ_XmlElement& custom) {
    ForFirstChildrenNamed(custom, "c", [](const CQZ_XmlElement& c, std::uint32_t i) {
        ReadCustomColor(c, CUSTOM_COLOR_SLOTS[i]);
    });
}

void WriteSlot(CQZ_XmlWriter& out, CQZ_Color& slot) {
    switch (slot.model) {
    case COLOR_MODEL_CMYK:
        out << "<c m=\"cmyk\" c=\"";
        out.AddDouble(slot.cyan) << "\" mg=\"";
        out.AddDouble(slot.magenta) << "\" y=\"";
        out.AddDouble(slot.yellow) << "\" k=\"";
        out.AddDouble(slot.black) << "\"/>";
        break;
    case COLOR_MODEL_HSV: {
        const HSV_VALUE hsv = ConvertRgbToHsv(slot.red, slot.green, slot.blue);
        out << "<c m=\"hsv\" h=\"";
        out.AddDouble(hsv.hue) << "\" s=\"";
        out.AddDouble(hsv.saturation) << "\" v=\"";
        out.AddDouble(hsv.value) << "\"/>";
        break;
    }
    case COLOR_MODEL_RGB:
    default:
        // Grey and any other model are kept by their RGB values: an empty model
        // word would be read back as white and the colour lost.
        out << "<c m=\"rgb\" r=\"";
        out.AddDouble(slot.red) << "\" g=\"";
        out.AddDouble(slot.green) << "\" b=\"";
        out.AddDouble(slot.blue) << "\"/>";
        break;
    }
}

}  // namespace

bool LoadCustomColors(const CQZ_FilePath& path) {
    for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) slot.red = slot.green = slot.blue = 1.0;
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!ui_color::ParseColorFile(path, kMaxCustomColorFile, reader, root)) return false;
    ForFirstChildrenNamed(root, "custom", [](const CQZ_XmlElement& custom, std::uint32_t) {
        ReadCustomColorList(custom);
    });
    return true;
}

bool SaveCustomColors(const CQZ_FilePath& path) {
    CQZ_XmlWriter out;
    if (!out.Open(path, nullptr, true)) return true;
    out << "<custom>";
    for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) WriteSlot(out, slot);
    out << "</custom>";
    out.Close();
    return true;
}

HSV_VALUE ConvertRgbToHsv(double red, double green, double blue) {
    HSV_VALUE hsv;
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    hsv.value = high;
    hsv.saturation = high > 0 ? (high - low) / high : 0.0;
    if (hsv.saturation == 0) return hsv;
    const double d = high - low;
    double hue;
    if (red == high) {
        hue = (green - blue) / d;
    } else if (green == high) {
        hue = (blue - red) / d + 2;
    } else {
        hue = (red - green) / d + 4;
    }
    hue *= 60;
    if (hue < 0) hue += 360;
    hsv.hue = hue;
    return hsv;
}
