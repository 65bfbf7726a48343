// The element readers and writers every legacy kind shares: the common
// attributes and the "outlines" element with its paths and points.
#include <cmath>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/legacy/cricut_object.h"

namespace {

// Moves legacy objects between XML elements and memory: the attributes they share, and outlines
// nested as paths holding points. Reading goes top down, each level handing its child elements to
// the next reader; a point reaches its path through currentPath, not through an argument. Writing
// walks the same tree and turns stored indexes back into words with the tables used for reading.
// An absent attribute leaves its field or default as it was.
bool AttributeText(const CQZ_XmlElement& element, const char* attribute, std::u16string& text) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(attribute, value)) return false;
    text = value.text.ToWString();
    return true;
}

// The position in each table is the number kept in memory, so the order must not change: style 3
// is written as "shadow_blackout" and read back as 3.
constexpr const char* kStyleWords[] = {"normal", "shadow", "blackout", "shadow_blackout", "mixed"};
constexpr const char* kRoleWords[] = {"u", "e", "i"};
constexpr const char* kPointWords[] = {"l", "c", "co"};

// The index of the word in the table, -1 when it is not there (exact match).
template <std::size_t N>
int WordIndex(const char* const (&words)[N], const std::u16string& text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (CQZ_String::FromUtf8(words[i]).ToWString() == text) return static_cast<int>(i);
    }
    return -1;
}

// An index outside the table gives null, for example -1 or, for the five style words, 5. Callers
// must test for null before streaming the result.
template <std::size_t N>
const char* WordOf(const char* const (&words)[N], std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : nullptr;
}

// `name="value"`: each attribute closes the quote of the one before.
void WriteAttributeStart(CQZ_XmlWriter& writer, const char* attribute) {
    writer << "\" " << attribute << "=\"";
}

}  // namespace

// Returns whether the field was replaced. It is assigned only after both checks, so a missing
// attribute or a value that is not finite leaves the caller's default in place.
bool ReadCricutDouble(const CQZ_XmlElement& element, const char* attribute, double& field) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(attribute, value)) return false;
    const double parsed = value.GetDouble(0.0);
    if (!std::isfinite(parsed)) return false;
    field = parsed;
    return true;
}

// The result tells whether the attribute was present, not what it said; the flag itself goes into
// the field.
bool ReadCricutBool(const CQZ_XmlElement& element, const char* attribute, bool& field) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(attribute, value)) return false;
    field = value.GetBool();
    return true;
}

// The position, size, angle and flip that WriteCommonAttributes also writes are not read here; the
// shape readers take them from ReadFrameAttributes and apply them separately.
void CQZ_CricutObject::ReadCommonAttributes(const CQZ_XmlElement& element) {
    ReadCricutBool(element, "keep_aspect_ratio", keepAspectRatio);
    std::u16string text;
    if (AttributeText(element, "style", text)) {
        const int word = WordIndex(kStyleWords, text);
        // An unknown word keeps the current style. Storing -1 would make WordOf return null later
        // and the style be written empty.
        if (word >= 0) style = word;
    }
    CQZ_XmlElement value;
    if (element.GetAttribute("shadow_size", value)) {
        // An empty text gives 0; a value that is not finite is ignored.
        const double parsed = value.GetDouble(0.0);
        if (std::isfinite(parsed)) shadowSize = parsed;
    }
    ReadCricutBool(element, "weld", weld);
}

// Starts with a space, so the writer must stand after the element name or a closed value. The
// quote of shadow_size is left open and the caller has to close it.
void CQZ_CricutObject::WriteCommonAttributes(CQZ_XmlWriter& writer) {
    writer << " x=\"";
    writer.WriteDouble(x);
    WriteAttributeStart(writer, "y");
    writer.WriteDouble(y);
    WriteAttributeStart(writer, "w");
    writer.WriteDouble(GetWidth());
    WriteAttributeStart(writer, "h");
    writer.WriteDouble(GetHeight());
    WriteAttributeStart(writer, "slant");
    writer.WriteDouble(slant);
    WriteAttributeStart(writer, "angle");
    writer.WriteDouble(angle);
    WriteAttributeStart(writer, "skew");
    writer.WriteDouble(skew);
    WriteAttributeStart(writer, "flip");
    writer.AddBool(flip);
    WriteAttributeStart(writer, "weld");
    writer.AddBool(weld);
    WriteAttributeStart(writer, "keep_aspect_ratio");
    writer.AddBool(keepAspectRatio);
    WriteAttributeStart(writer, "style");
    if (const char* word = WordOf(kStyleWords, style)) writer << word;
    WriteAttributeStart(writer, "shadow_size");
    writer.WriteDouble(shadowSize);
}

void CQZ_CricutObject::ReadOutlines(const CQZ_XmlElement& element) {
    // Both cursors are cleared so that no point can land in a path of an earlier element. Paths
    // already in the object stay; new ones are appended.
    currentPath = nullptr;
    currentPoint = nullptr;
    ReadCricutDouble(element, "emw", emWidth);
    ReadCricutDouble(element, "emh", emHeight);
    ForEachChildElement(element, [this](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"path") ReadPath(child);
    });
}

void CQZ_CricutObject::ReadPath(const CQZ_XmlElement& element) {
    paths.push_back(std::make_unique<CRICUT_PATH>());
    // A borrowed pointer: the vector owns the path through a unique_ptr, so the pointer stays
    // valid when later paths make the vector grow.
    currentPath = paths.back().get();
    currentPoint = nullptr;
    std::u16string text;
    if (AttributeText(element, "t", text)) {
        const int role = WordIndex(kRoleWords, text);
        // An unknown word is recorded as CRICUT_ROLE_UNKNOWN, while a missing attribute keeps the
        // role a new path starts with.
        currentPath->role = role >= 0 ? role : CRICUT_ROLE_UNKNOWN;
    }
    // One scratch variable serves all four bounds, so each assignment depends on the returned
    // true. Without the test, a missing "xmax" would take over the value of "xmin".
    double bound = 0.0;
    if (ReadCricutDouble(element, "xmin", bound)) currentPath->xMin = CricutFloat(bound);
    if (ReadCricutDouble(element, "xmax", bound)) currentPath->xMax = CricutFloat(bound);
    if (ReadCricutDouble(element, "ymin", bound)) currentPath->yMin = CricutFloat(bound);
    if (ReadCricutDouble(element, "ymax", bound)) currentPath->yMax = CricutFloat(bound);
    ForEachChildElement(element, [this](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"pt") ReadPoint(child);
    });
}

void CQZ_CricutObject::ReadPoint(const CQZ_XmlElement& element) {
    std::int32_t type = CRICUT_LINE_POINT;
    std::u16string text;
    if (AttributeText(element, "t", text)) {
        const int word = WordIndex(kPointWords, text);
        // An unknown word leaves the point a line point, just as a missing one does.
        if (word >= 0) type = word;
    }
    // A missing coordinate counts as 0 and the point is still added, so the number of points in
    // the path is kept.
    double px = 0.0;
    double py = 0.0;
    ReadCricutDouble(element, "x", px);
    ReadCricutDouble(element, "y", py);
    AddPoint(px, py, type);
    GrowBounds(px, py);
}

// Writes outlineX and outlineY, not the placed x and y. Position, size and angle go out as
// attributes, and placed coordinates would have them applied twice after reading.
void CQZ_CricutObject::WriteOutlines(CQZ_XmlWriter& writer) {
    writer << "<outlines emw=\"";
    writer.WriteDouble(emWidth);
    writer << "\" emh=\"";
    writer.WriteDouble(emHeight);
    writer << "\" >\n";
    for (const auto& path : paths) {
        // A role without a word is written as "u", so "t" is not left empty. The WordOf test also
        // keeps the direct table access inside the array.
        writer << "<path t=\"" << (WordOf(kRoleWords, path->role) ? kRoleWords[path->role] : "u");
        writer << "\" xmin=\"";
        writer.WriteFloat(path->xMin);
        writer << "\" xmax=\"";
        writer.WriteFloat(path->xMax);
        writer << "\" ymin=\"";
        writer.WriteFloat(path->yMin);
        writer << "\" ymax=\"";
        writer.WriteFloat(path->yMax);
        writer << "\" >\n";
        for (const CRICUT_POINT& point : path->points) {
            writer << "<pt x=\"";
            writer.WriteFloat(point.outlineX);
            writer << "\" y=\"";
            writer.WriteFloat(point.outlineY);
            const char* word = WordOf(kPointWords, point.type);
            writer << "\" t=\"" << (word ? word : "l") << "\" />\n";
        }
        writer << "</path>\n";
    }
    writer << "</outlines>\n";
}
