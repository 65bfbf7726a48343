#include "ui/color/palettes.h"

#include <algorithm>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "ui/color/color_file_reading.h"

namespace {

// Palettes are lists of a few hundred colours; a far larger file is not one.
constexpr std::uint64_t kMaxPaletteFile = 16u << 20;

int nextEntryId = 0;
int nextPaletteId = 0;

bool AttributeIs(const CQZ_XmlElement& element, const char* name, const char* word) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    CQZ_String text;
    value.GetText(text);
    return text.IsEqualAnsi(word);
}

// Unsigned decimal (a leading zero is no octal mark here); a missing
// attribute counts 0, digits stop at the first other character.
double Component(const CQZ_XmlElement& element, const char* name) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return 0;
    double number = 0;
    for (char16_t c : value.GetTextString()) {
        if (c < u'0' || c > u'9') break;
        number = std::min(number * 10 + (c - u'0'), 1e9);
    }
    return number;
}

void ParsePaletteColor(PALETTE_COLOR& entry, const CQZ_XmlElement& element) {
    if (AttributeIs(element, "m", "rgb")) {
        entry.color.model = COLOR_MODEL_RGB;
        entry.color.SetRgb(Component(element, "r") / 255, Component(element, "g") / 255,
                           Component(element, "b") / 255);
    } else if (AttributeIs(element, "m", "cmyk")) {
        entry.color.model = COLOR_MODEL_CMYK;
        entry.color.SetCmyk(Component(element, "c") / 100,
                            Component(element, ui_color::kMagentaAttribute) / 100,
                            Component(element, "y") / 100, Component(element, "k") / 100);
    }
    if (AttributeIs(element, "m", "gray")) {
        entry.color.model = COLOR_MODEL_RGB;
        const double grey = Component(element, "g") / 255;
        entry.color.SetRgb(grey, grey, grey);
    }
    CQZ_XmlElement name;
    if (element.GetAttribute("n", name)) name.GetText(entry.name);
}

void ParsePaletteElement(PALETTE& palette, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("name", value)) value.GetText(palette.name);
    if (element.GetAttribute("lock", value)) palette.locked = value.GetBool();
    XML_CHILD_LIST children;
    element.GetChildList(children);
    for (std::uint32_t i = 0; i < children.count; ++i) {
        CQZ_XmlElement child;
        if (!children.GetChild(i, child) || !ui_color::ElementNameIs(child, "c")) continue;
        auto entry = std::make_unique<PALETTE_COLOR>();
        ParsePaletteColor(*entry, child);
        AddPaletteColor(palette, std::move(entry));
    }
}

}  // namespace

PALETTE_COLOR::PALETTE_COLOR() : color{}, entryId(++nextEntryId) {
    color.alpha = 1.0;
    color.model = COLOR_MODEL_RGB;
}

PALETTE::PALETTE() : paletteId(++nextPaletteId) {}

PALETTE_COLLECTION::PALETTE_COLLECTION() = default;

std::vector<std::unique_ptr<PALETTE_COLLECTION>>& PaletteCollections() {
    static std::vector<std::unique_ptr<PALETTE_COLLECTION>> collections;
    return collections;
}

PALETTE_COLLECTION* CreatePaletteCollection() {
    auto& collections = PaletteCollections();
    collections.push_back(std::make_unique<PALETTE_COLLECTION>());
    return collections.back().get();
}

bool AddPaletteColor(PALETTE& palette, std::unique_ptr<PALETTE_COLOR> entry) {
    if (!entry) return false;
    entry->paletteId = palette.paletteId;
    palette.entries.push_back(std::move(entry));
    return true;
}

bool ClearPaletteColors(PALETTE& palette) {
    palette.entries.clear();
    return true;
}

bool ReadPaletteFile(PALETTE& palette, const CQZ_FilePath& path) {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!ui_color::ParseColorFile(path, kMaxPaletteFile, reader, root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    for (std::uint32_t i = 0; i < children.count; ++i) {
        CQZ_XmlElement child;
        if (children.GetChild(i, child) && ui_color::ElementNameIs(child, "palette"))
            ParsePaletteElement(palette, child);
    }
    palette.path = path;
    return true;
}

bool LoadPalettesFromFolder(PALETTE_COLLECTION& collection, const CQZ_FilePath& folder) {
    CQZ_FilePathList listing;
    folder.ListFolder(listing);
    for (CQZ_FilePath* file : listing) {
        CQZ_String extension;
        file->GetExtensionString(extension);
        if (extension.IsEqual(u"pal", false)) {
            auto palette = std::make_unique<PALETTE>();
            if (ReadPaletteFile(*palette, *file)) {
                if (palette->name.IsEqual(u"Standard", true)) collection.standard = palette.get();
                collection.palettes.push_back(std::move(palette));
            }
        }
        delete file;
    }
    return true;
}
