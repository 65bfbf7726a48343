/*
 * Turns the operands and raw bytes of an inline image into a temporary PoDoFo stream object, so
 * that LoadImage can treat it like any image XObject. Keys and values go through separate tables,
 * then into a dictionary that becomes the object's own. The bytes are attached next, and only then
 * is the image loaded, between a push and a pop of the reader's graphics state.
 */
#include "importexport/pdf/pdf_inline_image.h"

#include <podofo/podofo.h>

#include <cstring>

#include "importexport/pdf/pdf_color_space.h"
#include "importexport/pdf/pdf_graphics_state.h"
#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_page_reader.h"

namespace {

struct ABBREVIATION {
    const char* shortName;
    const char* fullName;
};

const ABBREVIATION kKeys[] = {
    {"BPC", "BitsPerComponent"}, {"CS", "ColorSpace"}, {"D", "Decode"},
    {"DP", "DecodeParms"},       {"F", "Filter"},      {"H", "Height"},
    {"IM", "ImageMask"},         {"I", "Interpolate"}, {"W", "Width"},
    {"L", "Length"},
};

// Names of colour spaces and filters (an inline image's "I" is Indexed).
const ABBREVIATION kNames[] = {
    {"G", "DeviceGray"},     {"RGB", "DeviceRGB"},         {"CMYK", "DeviceCMYK"},
    {"I", "Indexed"},        {"AHx", "ASCIIHexDecode"},    {"A85", "ASCII85Decode"},
    {"LZW", "LZWDecode"},    {"Fl", "FlateDecode"},        {"RL", "RunLengthDecode"},
    {"CCF", "CCITTFaxDecode"}, {"DCT", "DCTDecode"},
};

// The match is exact and case-sensitive: with kKeys "W" gives "Width", while "Width" or an unknown
// name comes back unchanged.
std::string Expanded(const std::string& name, const ABBREVIATION* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == table[i].shortName) return table[i].fullName;
    return name;
}

// Names are expanded in the value itself and one level into an array: [/I /RGB 255 ...] becomes
// [/Indexed /DeviceRGB 255 ...]. Numbers, strings, dictionaries and nested arrays are copied as
// they are.
PoDoFo::PdfObject ExpandedValue(const PoDoFo::PdfVariant& value) {
    if (value.IsName())
        return PoDoFo::PdfObject(PoDoFo::PdfName(Expanded(value.GetName().GetName(), kNames,
                                                          std::size(kNames))));
    if (value.IsArray()) {
        PoDoFo::PdfArray array;
        for (const PoDoFo::PdfObject& element : value.GetArray()) {
            if (element.IsName())
                array.push_back(PoDoFo::PdfObject(PoDoFo::PdfName(
                    Expanded(element.GetName().GetName(), kNames, std::size(kNames)))));
            else
                array.push_back(element);
        }
        return PoDoFo::PdfObject(array);
    }
    return PoDoFo::PdfObject(value);
}

}  // namespace

bool DrawInlineImage(PDF_PAGE_READER& reader, const std::vector<PoDoFo::PdfVariant>& entries,
                     const std::string& data) {
    // The loop reads entries in pairs, so an odd count would make entries[i + 1] run past the end.
    // An empty list passes and gives an empty dictionary.
    if (entries.size() % 2 != 0) return false;
    try {
        PoDoFo::PdfDictionary dictionary;
        for (std::size_t i = 0; i < entries.size(); i += 2) {
            if (!entries[i].IsName()) return false;
            // As a key "I" becomes Interpolate; as a value it becomes Indexed.
            const std::string key = Expanded(entries[i].GetName().GetName(), kKeys, std::size(kKeys));
            dictionary.AddKey(PoDoFo::PdfName(key), ExpandedValue(entries[i + 1]));
        }
        // The image's own stream, its data as written (its filters decode it).
        PoDoFo::PdfVecObjects objects;
        // The vector owns the object, which therefore lives only until this block ends.
        objects.SetAutoDelete(true);
        PoDoFo::PdfObject* object = objects.CreateObject(PoDoFo::PdfVariant(dictionary));
        PoDoFo::PdfMemoryInputStream input(data.data(), static_cast<PoDoFo::pdf_long>(data.size()));
        object->GetStream()->SetRawData(&input, static_cast<PoDoFo::pdf_long>(data.size()));
        PDF_IMAGE_XOBJECT record;
        InitColorSpace(&record, &reader, PDF_SIDE_FILL);
        PushGraphicsState(reader.StateStack);
        CurrentGraphicsState(reader.StateStack);
        // Mode 0 leaves kPdfImageAsSoftMask unset, so the picture is drawn and not kept as a mask.
        const bool drawn = LoadImage(&record, object, reader.Document, 0);
        PopGraphicsState(reader.StateStack);
        return drawn;
    } catch (const PoDoFo::PdfError&) {
        return false;
    }
}
