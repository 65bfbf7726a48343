// The "rhinestone", "lattice" and "gradient_fill" child elements of the
// object elements of versions 2 and 3.
#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "model/services/model_services.h"
#include "model/services/stone_library.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

// Names for the gradient's second matrix, which sits in the same element as the first. Writer and
// reader share this table, so its order fixes which cell each name means.
constexpr const char* kDrawingMatrixAttributes[9] = {"ga", "gb", "gc", "gd", "ge",
                                                     "gf", "gg", "gh", "gi"};

// Writes its own leading space, so calls can follow one another directly after the tag name.
void WriteDoubleAttribute(CQZ_XmlWriter& writer, const char* name, double value) {
    writer << " " << name << "=\"";
    writer.WriteDouble(value);
    writer << "\"";
}

// A missing attribute leaves `value` untouched, so whatever the settings held before the read acts
// as the default.
void ReadDouble(const CQZ_XmlElement& element, const char* name, double& value) {
    CQZ_XmlElement text;
    if (element.GetAttribute(name, text)) value = text.GetDouble(0.0);
}

// The gradient's points: "x1" the base set, "x1a" the applied set, "x1d" the
// drawn set.
struct POINT_NAMES {
    // The two member pointers are applied in turn: `set` picks one of the geometry's three sets,
    // then `point` picks a point in that set.
    const char* x;
    const char* y;
    POINT_2D GRADIENT_POINTS::*point;
    GRADIENT_POINTS GRADIENT_GEOMETRY::*set;
};

// One table drives both directions, so a row added here is written and read alike. The radius
// points have rows for the base set only; the reader copies them to the others.
constexpr POINT_NAMES kGradientPoints[] = {
    {"x1", "y1", &GRADIENT_POINTS::start, &GRADIENT_GEOMETRY::base},
    {"x1a", "y1a", &GRADIENT_POINTS::start, &GRADIENT_GEOMETRY::applied},
    {"x1d", "y1d", &GRADIENT_POINTS::start, &GRADIENT_GEOMETRY::drawn},
    {"x2", "y2", &GRADIENT_POINTS::end, &GRADIENT_GEOMETRY::base},
    {"x2a", "y2a", &GRADIENT_POINTS::end, &GRADIENT_GEOMETRY::applied},
    {"x2d", "y2d", &GRADIENT_POINTS::end, &GRADIENT_GEOMETRY::drawn},
    {"rx1", "ry1", &GRADIENT_POINTS::radius1, &GRADIENT_GEOMETRY::base},
    {"rx2", "ry2", &GRADIENT_POINTS::radius2, &GRADIENT_GEOMETRY::base},
};

// A stop colour number as read: the number cut to an integer; anything out
// of the colour range gives black.
std::uint32_t CutToColorNumber(double number) {
    // The range is tested before the cast, because casting a double that doesn't fit is undefined.
    // 255.9 gives 255; -1, 16777216 and NaN, which fails both comparisons, give 0.
    return number >= 0.0 && number < 16777216.0 ? static_cast<std::uint32_t>(number) : 0;
}

// Offsets and opacities beyond the float range keep to its ends.
float ToFloat(double value) {
    // Only NaN differs from itself. It is caught first, since clamp would pass it through.
    if (value != value) return 0.0f;
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace

// An object without rhinestone settings writes no element at all.
void WriteRhinestoneV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    const RHINESTONE_SETTINGS* settings = object->Rare().rhinestoneSettings.get();
    if (settings == nullptr) return;
    // The library's name of the stone, else the name a file gave.
    std::u16string name = settings->stoneName;
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    // A chosen stone always takes its name from the library, and the name is empty if there is no
    // library. The stored stoneName counts only while no stone is chosen.
    if (settings->stone != nullptr)
        name = library != nullptr ? library->GetStoneName(settings->stone) : std::u16string();
    writer << "<rhinestone name=\"";
    // The name is free text and goes through the escaping writer; the other attributes are numbers
    // or fixed words.
    writer.WriteEscapedString(CQZ_String(name));
    writer << "\"";
    WriteDoubleAttribute(writer, "sizemm", settings->stoneSize);
    WriteDoubleAttribute(writer, "spacingmm", settings->spacing);
    writer << " fill=\"" << (settings->fill != 0 ? "true" : "false") << "\" />\n";
}

bool ReadRhinestoneV23(RHINESTONE_SETTINGS& settings, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    // Without a library that holds stones the stone stays unchosen, its name
    // is kept as read and the sizes are still read.
    if (element.GetAttribute("name", value)) {
        const std::u16string wanted = value.text.ToWString();
        const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones =
            library != nullptr ? library->GetDefaultStones()
                               : std::vector<const RHINESTONE_LIBRARY_ENTRY*>();
        // The first stone is the fallback for a name the library doesn't know, and the loop below
        // replaces it on an exact match.
        settings.stone = stones.empty() ? nullptr : stones.front();
        // The name from the file is kept only when there are no stones to choose from.
        // WriteRhinestoneV23 then writes it back, so it survives a load and save without a
        // library.
        settings.stoneName = stones.empty() ? wanted : std::u16string();
        for (const RHINESTONE_LIBRARY_ENTRY* stone : stones) {
            // `library` can't be null here, because the list has entries only when a library
            // supplied them.
            if (library->GetStoneName(stone) == wanted) {
                settings.stone = stone;
                break;
            }
        }
    }
    ReadDouble(element, "sizemm", settings.stoneSize);
    ReadDouble(element, "spacingmm", settings.spacing);
    // Stored as 1 or 0, while the writer takes any non-zero value as "true".
    if (element.GetAttribute("fill", value)) settings.fill = value.GetBool() ? 1 : 0;
    return true;
}

void WriteLatticeV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    const LATTICE_SETTINGS* settings = object->Rare().latticeSettings.get();
    if (settings == nullptr) return;
    const bool horizontal = (settings->directions & LATTICE_HORIZONTAL) != 0;
    const bool vertical = (settings->directions & LATTICE_VERTICAL) != 0;
    // Both directions give "a", one gives "h" or "v", and none gives an empty word. ReadLatticeV23
    // ignores the empty word and keeps the directions it was given.
    const char* line = horizontal && vertical ? "a" : horizontal ? "h" : vertical ? "v" : "";
    writer << "<lattice line=\"" << line << "\"";
    WriteDoubleAttribute(writer, "w", settings->width);
    WriteDoubleAttribute(writer, "g", settings->gap);
    WriteDoubleAttribute(writer, "a", settings->angle);
    WriteDoubleAttribute(writer, "r", settings->rotation);
    writer << " i=\"" << (settings->inverse != 0 ? "true" : "false") << "\" />\n";
}

bool ReadLatticeV23(LATTICE_SETTINGS& settings, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("line", value)) {
        // Any other word leaves the directions unchanged.
        const std::u16string line = value.text.ToWString();
        if (line == u"a") settings.directions = LATTICE_HORIZONTAL | LATTICE_VERTICAL;
        if (line == u"h") settings.directions = LATTICE_HORIZONTAL;
        if (line == u"v") settings.directions = LATTICE_VERTICAL;
    }
    ReadDouble(element, "w", settings.width);
    ReadDouble(element, "g", settings.gap);
    ReadDouble(element, "a", settings.angle);
    ReadDouble(element, "r", settings.rotation);
    if (element.GetAttribute("i", value)) settings.inverse = value.GetBool() ? 1 : 0;
    return true;
}

// Points and both matrices are attributes of the element and the stops its children, so everything
// up to the closing bracket has to be written before the first stop.
void WriteGradientFillV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    const CQZ_MivoGradient* gradient = object->Rare().gradient.get();
    if (gradient == nullptr) return;
    // A type that is neither linear nor radial is written as an empty word, which the reader
    // skips.
    const char* type = gradient->type == GRADIENT_LINEAR   ? "l"
                       : gradient->type == GRADIENT_RADIAL ? "r"
                                                           : "";
    writer << "<gradient_fill type=\"" << type << "\"";
    for (const POINT_NAMES& names : kGradientPoints) {
        const POINT_2D& point = (gradient->geometry.*names.set).*names.point;
        WriteDoubleAttribute(writer, names.x, point.x);
        WriteDoubleAttribute(writer, names.y, point.y);
    }
    WriteMatrixAttributes(writer, kMatrixAttributes, gradient->transform);
    WriteMatrixAttributes(writer, kDrawingMatrixAttributes, gradient->secondMatrix);
    writer << " >\n";
    for (const auto& stop : gradient->stops) {
        writer << "<stop o=\"";
        writer.WriteFloat(stop->offset);
        writer << "\" c=\"";
        // The colour goes out as a plain number from MeskColorNumber, and the reader turns it back
        // with MeskColorFromNumber after cutting it to the colour range.
        writer.WriteUInt32(MeskColorNumber(stop->color));
        writer << "\" a=\"";
        writer.WriteFloat(stop->opacity);
        writer << "\" />\n";
    }
    writer << "</gradient_fill>\n";
}

// Missing attributes keep the gradient's present values, but the stops are always replaced as a
// whole. Returns true whatever the element holds.
bool ReadGradientFillV23(CQZ_MivoGradient& gradient, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("type", value)) {
        const std::u16string type = value.text.ToWString();
        if (type == u"l") gradient.type = GRADIENT_LINEAR;
        if (type == u"r") gradient.type = GRADIENT_RADIAL;
    }
    for (const POINT_NAMES& names : kGradientPoints) {
        POINT_2D& point = (gradient.geometry.*names.set).*names.point;
        ReadDouble(element, names.x, point.x);
        ReadDouble(element, names.y, point.y);
    }
    // The radius points are stored once: every set takes them.
    for (GRADIENT_POINTS* set : {&gradient.geometry.applied, &gradient.geometry.drawn}) {
        set->radius1 = gradient.geometry.base.radius1;
        set->radius2 = gradient.geometry.base.radius2;
    }
    ReadMatrixAttributes(element, kMatrixAttributes, gradient.transform);
    ReadMatrixAttributes(element, kDrawingMatrixAttributes, gradient.secondMatrix);
    // Without this the stops read would be added to those the gradient already has. An element
    // without stops therefore leaves the gradient with none.
    gradient.ClearStops();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"stop") return;
        CQZ_XmlElement stop;
        const double offset = child.GetAttribute("o", stop) ? stop.GetDouble(0.0) : 0.0;
        // A stop without "c" is black and one without "a" is fully opaque, whereas a missing "o"
        // puts it at offset 0.
        const std::uint32_t color =
            child.GetAttribute("c", stop) ? CutToColorNumber(stop.GetDouble(0.0)) : 0;
        const double opacity = child.GetAttribute("a", stop) ? stop.GetDouble(0.0) : 1.0;
        // Stops are added in the order of the file, with no sorting by offset here.
        gradient.AddStop(ToFloat(offset), MeskColorFromNumber(color), ToFloat(opacity));
    });
    return true;
}
