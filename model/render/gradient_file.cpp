// The ".grad" preset files: a "gradient" element with its name and kind and
// one "stop" element per colour stop, inside the XML writer's root wrapper.
// Files come from the user's folder and may be damaged or hostile: they are
// read whole (with a size cap) into a scratch list, and the gradient changes
// only when the file was sound.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/object/color_values.h"
#include "model/render/gradient.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"

namespace {

// A preset holds a name and some stops; anything this large is not one.
constexpr std::uint64_t kMaxGradientFileBytes = 1u << 20;

struct LOADED_GRADIENT {
    bool hasName = false;
    CQZ_String name;
    int32_t type = -1;  // -1: the file names no kind
    std::vector<GRADIENT_STOP> stops;
};

bool HasName(const CQZ_XmlElement& element, const char16_t* name) {
    CQZ_String elementName;
    element.GetName(elementName);
    return elementName.IsEqual(name, true);
}

// A number attribute, or the default when it is missing; false for a value
// that is not a finite number.
bool ReadUnitValue(const CQZ_XmlElement& element, const char* name, double missing, float& out) {
    CQZ_XmlElement value;
    double number = missing;
    if (element.GetAttribute(name, value)) number = value.GetDouble(missing);
    if (!std::isfinite(number)) return false;
    out = static_cast<float>(std::clamp(number, 0.0, 1.0));
    return true;
}

bool ReadStop(const CQZ_XmlElement& element, std::vector<GRADIENT_STOP>& stops) {
    GRADIENT_STOP stop{};
    if (!ReadUnitValue(element, "offset", 0.0, stop.offset)) return false;
    if (!ReadUnitValue(element, "opacity", 1.0, stop.opacity)) return false;
    CQZ_XmlElement value;
    stop.color = ColorFromColorRef(element.GetAttribute("color", value) ? value.GetUInt() : 0u);
    if (stops.size() >= kMaxGradientFileStops) return false;
    stops.push_back(stop);
    return true;
}

bool ReadGradientElement(const CQZ_XmlElement& element, LOADED_GRADIENT& loaded) {
    CQZ_XmlElement value;
    if (element.GetAttribute("name", value)) {
        loaded.hasName = true;
        value.GetText(loaded.name);
    }
    if (element.GetAttribute("type", value)) {
        const std::u16string kind = value.GetTextString();
        if (platform::WideCompareNoCase(kind, u"linear") == 0) loaded.type = GRADIENT_LINEAR;
        if (platform::WideCompareNoCase(kind, u"radial") == 0) loaded.type = GRADIENT_RADIAL;
    }
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; i < children.count; ++i) {
        if (!children.GetChild(i, child) || !HasName(child, u"stop")) continue;
        if (!ReadStop(child, loaded.stops)) return false;
    }
    return true;
}

// Every "gradient" element of the root adds its stops to one gradient.
bool ReadGradientFile(const CQZ_FilePath& path, LOADED_GRADIENT& loaded) {
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, kMaxGradientFileBytes) != 0) {
        return false;
    }
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenMemory(bytes.data(), bytes.size()) || !reader.GetRootElement(root)) {
        return false;
    }
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; i < children.count; ++i) {
        if (!children.GetChild(i, child) || !HasName(child, u"gradient")) continue;
        if (!ReadGradientElement(child, loaded)) return false;
    }
    return !loaded.stops.empty();  // a ramp without a stop is not a preset
}

void WriteStop(CQZ_XmlWriter& writer, const GRADIENT_STOP& stop) {
    CQZ_Color color = stop.color;
    writer << "<stop offset=\"";
    writer.WriteFloat(stop.offset);
    writer << "\" color=\"";
    writer.WriteUInt32(color.ToColorRef());
    writer << "\" opacity=\"";
    writer.WriteFloat(stop.opacity);
    writer << "\" />\n";
}

}  // namespace

bool CQZ_MivoGradient::LoadFromFile(const CQZ_FilePath& path) {
    LOADED_GRADIENT loaded;
    if (!ReadGradientFile(path, loaded)) return false;
    ClearStops();
    if (loaded.hasName) name = loaded.name;
    if (loaded.type >= 0) type = loaded.type;
    for (const GRADIENT_STOP& stop : loaded.stops) AddStop(stop.offset, stop.color, stop.opacity);
    file.Assign(path);
    return true;
}

bool CQZ_MivoGradient::SaveToFile(const CQZ_FilePath* path) {
    if (path != nullptr) file.Assign(*path);
    if (file.IsEmpty()) return false;
    CQZ_XmlWriter writer;
    if (!writer.Open(file, nullptr, true)) return false;
    writer << "<gradient name=\"";
    writer.WriteEscapedString(name);
    writer << "\" type=\"" << (type == GRADIENT_RADIAL ? "radial" : "linear") << "\" >\n";
    for (const auto& stop : stops) WriteStop(writer, *stop);
    writer << "</gradient>\n";
    return writer.Close();
}
