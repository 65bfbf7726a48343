// The transform, matrix and lattice elements that object elements of
// versions 4 to 6 carry as children.
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "geometry/math/matrix.h"
#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "projectfile/v456/object_elements.h"

namespace {

// Turns 3x3 matrices and lattice settings into the attributes of one element each, and back. The
// matrix writer and reader share this name table and the same row by row indexing, so the two must
// change together. The readers lay what they find over the caller's values, keep the rest and
// return true whatever the element holds.
constexpr const char* kEntryNames[9] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

}  // namespace

void WriteMatrixElement(const char* word, const MATRIX_3X3& matrix, CQZ_XmlWriter& writer) {
    writer << "<" << word;
    // Entry i sits in row i / 3, column i % 3: i = 5, named "f", is m[1][2].
    for (int i = 0; i < 9; ++i)
        WriteAttributeDouble(writer, kEntryNames[i], matrix.m[i / 3][i % 3]);
    writer << " />\n";
}

void WriteTransformElement(const MATRIX_3X3& matrix, CQZ_XmlWriter& writer) {
    WriteMatrixElement("transform", matrix, writer);
}

// Entries without an attribute keep their value, so the caller must pass an initialized matrix.
void ReadMatrixEntries(MATRIX_3X3& matrix, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    for (int i = 0; i < 9; ++i) {
        if (element.GetAttribute(kEntryNames[i], value)) {
            matrix.m[i / 3][i % 3] = value.GetDouble(matrix.m[i / 3][i % 3]);
        }
    }
}

bool ReadMatrix(MATRIX_3X3& matrix, const CQZ_XmlElement& element) {
    ReadMatrixEntries(matrix, element);
    bool allMinusOne = true;
    // Nine entries of exactly -1 stand for the identity; a single different entry keeps the matrix
    // as read. The test sees the merged matrix, so entries the element lacks count with their
    // former values.
    for (int i = 0; i < 9; ++i) allMinusOne = allMinusOne && matrix.m[i / 3][i % 3] == -1.0;
    if (allMinusOne) matrix = MATRIX_3X3::Identity();
    return true;
}

bool ReadMatrix(CQZ_StoredTransform& transform, const CQZ_XmlElement& element) {
    // Works on a plain copy, since the entries are read one by one, and stores the result in one
    // assignment after the identity rule has been applied.
    MATRIX_3X3 matrix = transform;
    const bool read = ReadMatrix(matrix, element);
    transform = matrix;
    return read;
}

void WriteLatticeElement(const CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const LATTICE_SETTINGS* settings = object.Rare().latticeSettings.get();
    if (settings == nullptr) return;
    // The directions are bits: both set give "a", one gives "h" or "v". With neither the word is
    // empty, and ReadLatticeElement then keeps the directions it was given.
    const bool horizontal = (settings->directions & LATTICE_HORIZONTAL) != 0;
    const bool vertical = (settings->directions & LATTICE_VERTICAL) != 0;
    writer << "<lattice line=\""
           << (horizontal && vertical ? "a"
               : horizontal           ? "h"
               : vertical             ? "v"
                                      : "")
           << "\"";
    WriteAttributeDouble(writer, "w", settings->width);
    WriteAttributeDouble(writer, "g", settings->gap);
    WriteAttributeDouble(writer, "a", settings->angle);
    WriteAttributeDouble(writer, "r", settings->rotation);
    // Any nonzero value is written as "true" and comes back as 1, so a 2 does not survive a round
    // trip.
    writer << " i=\"" << (settings->inverse != 0 ? "true" : "false") << "\" />\n";
}

bool ReadLatticeElement(LATTICE_SETTINGS& settings, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("line", value)) {
        const std::u16string word = value.text.ToWString();
        if (word == u"a") {
            settings.directions = LATTICE_HORIZONTAL | LATTICE_VERTICAL;
        } else if (word == u"h") {
            settings.directions = LATTICE_HORIZONTAL;
        } else if (word == u"v") {
            settings.directions = LATTICE_VERTICAL;
        }
    }
    if (element.GetAttribute("w", value)) settings.width = value.GetDouble(settings.width);
    if (element.GetAttribute("g", value)) settings.gap = value.GetDouble(settings.gap);
    if (element.GetAttribute("a", value)) settings.angle = value.GetDouble(settings.angle);
    if (element.GetAttribute("r", value)) settings.rotation = value.GetDouble(settings.rotation);
    if (element.GetAttribute("i", value)) settings.inverse = value.GetBool() ? 1 : 0;
    return true;
}
