#include "ui/color/custom_colors.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "platform/files/file_system.h"
#include "ui/color/color_xml_repair.h"

CQZ_Color CUSTOM_COLOR_SLOTS[kCustomColorCount] = {};

namespace {

// The file holds sixteen short elements; anything far larger is not ours.
constexpr std::uint64_t kMaxCustomColorFile = 1 << 20;

double Attribute(const CQZ_XmlElement& element, const char* name) {
    CQZ_XmlElement value;
    // A missing component counts 0.
    return element.GetAttribute(name, value) ? value.GetDouble(0.0) : 0.0;
}

bool NameIs(const CQZ_XmlElement& element, const char* name) {
    CQZ_String text;
    element.GetName(text);
    return text.IsEqualAnsi(name);
}

void ReadCustomColor(const CQZ_XmlElement& element, CQZ_Color& slot) {
    CQZ_XmlElement model;
    if (!element.GetAttribute("m", model)) return;
    CQZ_String word;
    model.GetText(word);
    if (word.IsEqualAnsi("rgb")) {
        slot.SetRgb(Attribute(element, "r"), Attribute(element, "g"), Attribute(element, "b"));
    } else if (word.IsEqualAnsi("cmyk")) {
        slot.SetCmyk(Attribute(element, "c"), Attribute(element, ui_color::kMagentaAttribute),
                     Attribute(element, "y"), Attribute(element, "k"));
    } else if (word.IsEqualAnsi("hsv")) {
        slot.SetHsv(Attribute(element, "h"), Attribute(element, "s"), Attribute(element, "v"));
    }
}

void ReadCustomColorList(const CQZ_XmlElement& custom) {
    XML_CHILD_LIST children;
    custom.GetChildList(children);
    const std::uint32_t count = std::min<std::uint32_t>(children.count, kCustomColorCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_XmlElement child;
        // Another element uses up its index.
        if (children.GetChild(i, child) && NameIs(child, "c"))
            ReadCustomColor(child, CUSTOM_COLOR_SLOTS[i]);
    }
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
    case COLOR_MODEL_RGB:
        out << "<c m=\"rgb\" r=\"";
        out.AddDouble(slot.red) << "\" g=\"";
        out.AddDouble(slot.green) << "\" b=\"";
        out.AddDouble(slot.blue) << "\"/>";
        break;
    case COLOR_MODEL_HSV: {
        const HSV_VALUE hsv = ConvertRgbToHsv(slot.red, slot.green, slot.blue);
        out << "<c m=\"hsv\" h=\"";
        out.AddDouble(hsv.hue) << "\" s=\"";
        out.AddDouble(hsv.saturation) << "\" v=\"";
        out.AddDouble(hsv.value) << "\"/>";
        break;
    }
    default: out << "<c m=\"\"/>"; break;
    }
}

}  // namespace

bool LoadCustomColors(const CQZ_FilePath& path) {
    for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) slot.red = slot.green = slot.blue = 1.0;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, kMaxCustomColorFile) != 0) return false;
    std::string xml(bytes.begin(), bytes.end());
    ui_color::RenameRepeatedMagenta(xml);
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenMemory(xml.data(), xml.size()) || !reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    const std::uint32_t count = std::min<std::uint32_t>(children.count, kCustomColorCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        CQZ_XmlElement child;
        if (children.GetChild(i, child) && NameIs(child, "custom")) ReadCustomColorList(child);
    }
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
