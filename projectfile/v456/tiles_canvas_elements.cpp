// The "tiles" element of a page (versions 4 to 6) and its page canvas, the
// "canvas" element (versions 5 and 6), with the service that reaches the
// page's tiling data.
#include <cmath>
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/canvas_settings.h"
#include "model/document/page_data.h"
#include "model/group/canvas_group.h"
#include "model/object/object_types.h"
#include "projectfile/v456/page_tiling.h"
#include "projectfile/v456/tiles_canvas_elements.h"

namespace {

// Writes and reads two children of a page, the "tiles" element and the "canvas" element. Tiling
// data is reached only through the service held in this pointer, and while it is null WriteTiles
// and ReadTiles do nothing. Reading tiles loads the page's present tiling, lays the attributes
// found over it, replaces the tile list and hands the whole back in one SetTiling call. Reading a
// canvas starts from default settings instead, and these reach the page only on a canvas object
// found in the "objects" child.
CQZ_MeskTilingService* g_tilingService = nullptr;

// Counterpart of ReadLayoutWord. A type outside 0 to 2 gives an empty word, which the reader does
// not know and so passes over.
const char* LayoutWord(std::int32_t type) {
    switch (type) {
    case 0: return "even";
    case 1: return "fixed";
    case 2: return "custom";
    default: return "";
    }
}

// An absent attribute or unknown word leaves the type as the caller had it.
void ReadLayoutWord(const CQZ_XmlElement& element, const char* name, std::int32_t& type) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return;
    const std::u16string word = value.text.ToWString();
    if (word == u"even") {
        type = 0;
    } else if (word == u"fixed") {
        type = 1;
    } else if (word == u"custom") {
        type = 2;
    }
}

}  // namespace

// Keeps the bare pointer and never deletes it, so the service must stay alive until another one or
// null is set.
void SetMeskTilingService(CQZ_MeskTilingService* service) {
    g_tilingService = service;
}

CQZ_MeskTilingService* GetMeskTilingService() {
    return g_tilingService;
}

void WriteTiles(PAGE_DATA& page, CQZ_XmlWriter& writer) {
    MESK_TILING tiling;
    // When there is no tiling the whole element is left out, not written empty.
    if (g_tilingService == nullptr || !g_tilingService->GetTiling(page, tiling)) return;
    writer << "<tiles col_type=\"" << LayoutWord(tiling.columnType) << "\" row_type=\""
           << LayoutWord(tiling.rowType) << "\"";
    // The even counts and the fixed sizes are both written whatever the layout words say, so the
    // settings of a layout not in use survive a save.
    WriteAttributeInt(writer, "col_even", tiling.columnCount);
    WriteAttributeInt(writer, "row_even", tiling.rowCount);
    WriteAttributeDouble(writer, "col_fixed", tiling.columnWidth);
    WriteAttributeDouble(writer, "row_fixed", tiling.rowHeight);
    WriteAttributeBool(writer, "col_overlap", tiling.columnOverlapOn);
    WriteAttributeDouble(writer, "col_overlap_inch", tiling.columnOverlap);
    WriteAttributeBool(writer, "row_overlap", tiling.rowOverlapOn);
    WriteAttributeDouble(writer, "row_overlap_inch", tiling.rowOverlap);
    writer << " >\n";
    for (const MESK_TILE& tile : tiling.tiles) {
        writer << "<tile";
        WriteAttributeInt(writer, "l", tile.left);
        WriteAttributeInt(writer, "t", tile.top);
        WriteAttributeInt(writer, "r", tile.right);
        WriteAttributeInt(writer, "b", tile.bottom);
        WriteAttributeBool(writer, "active", tile.active);
        writer << " />\n";
    }
    writer << "</tiles>";
}

// Appends one tile even when the element has no attributes at all; fields without an attribute
// keep the values a new MESK_TILE has.
bool ReadTile(std::vector<MESK_TILE>& tiles, const CQZ_XmlElement& element) {
    MESK_TILE tile;
    CQZ_XmlElement value;
    if (element.GetAttribute("l", value)) tile.left = value.GetInt(0);
    if (element.GetAttribute("t", value)) tile.top = value.GetInt(0);
    if (element.GetAttribute("r", value)) tile.right = value.GetInt(0);
    if (element.GetAttribute("b", value)) tile.bottom = value.GetInt(0);
    if (element.GetAttribute("active", value)) tile.active = value.GetBool();
    tiles.push_back(tile);
    return true;
}

bool ReadTiles(PAGE_DATA& page, const CQZ_XmlElement& element) {
    // True as well, so an element that cannot be stored does not count as a failed read.
    if (g_tilingService == nullptr) return true;
    MESK_TILING tiling;
    // Loads the base for every attribute that is absent below. The result is not tested: when the
    // call returns false, the attributes are laid over whatever tiling then holds.
    g_tilingService->GetTiling(page, tiling);
    ReadLayoutWord(element, "col_type", tiling.columnType);
    ReadLayoutWord(element, "row_type", tiling.rowType);
    CQZ_XmlElement value;
    if (element.GetAttribute("col_even", value)) tiling.columnCount = value.GetInt(0);
    if (element.GetAttribute("row_even", value)) tiling.rowCount = value.GetInt(0);
    // Sizes and overlaps pass their present value as the fallback, while the counts above pass 0.
    if (element.GetAttribute("col_fixed", value)) {
        tiling.columnWidth = value.GetDouble(tiling.columnWidth);
    }
    if (element.GetAttribute("row_fixed", value))
        tiling.rowHeight = value.GetDouble(tiling.rowHeight);
    if (element.GetAttribute("col_overlap", value)) tiling.columnOverlapOn = value.GetBool();
    if (element.GetAttribute("row_overlap", value)) tiling.rowOverlapOn = value.GetBool();
    if (element.GetAttribute("col_overlap_inch", value)) {
        tiling.columnOverlap = value.GetDouble(tiling.columnOverlap);
    }
    if (element.GetAttribute("row_overlap_inch", value)) {
        tiling.rowOverlap = value.GetDouble(tiling.rowOverlap);
    }
    // Drops the tiles GetTiling delivered, so that the file's tiles replace them and are not added
    // to them. An element without "tile" children therefore ends with an empty list.
    tiling.tiles.clear();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"tile") ReadTile(tiling.tiles, child);
    });
    // Comes last, so the service gets the settings and the tiles together and never a half-read
    // tiling.
    g_tilingService->SetTiling(page, tiling);
    return true;
}

void WritePageCanvas(CQZ_MivoMesk& mesk, PAGE_DATA& page, CQZ_XmlWriter& writer) {
    CQZ_MivoObjectCanvas* canvas = page.canvasObject.get();
    // The cast in ReadPageCanvas relies on the same type value, so an object of another type is
    // not written as a canvas.
    if (canvas == nullptr || canvas->type != OBJECT_TYPE_CANVAS) return;
    const CANVAS_SETTINGS& settings = canvas->canvasSettings;
    writer << "<canvas id=\"";
    // The id is only written; ReadCanvasSettings takes none from the element.
    writer.AddUInt32(static_cast<std::uint32_t>(settings.id)) << "\" st=\"";
    // A kind that is neither line nor fill gives an empty word, and the reader then keeps its
    // default kind.
    writer << (settings.kind == CANVAS_KIND_LINE   ? "l"
               : settings.kind == CANVAS_KIND_FILL ? "f"
                                                   : "")
           << "\"";
    WriteAttributeDouble(writer, "x", settings.x);
    WriteAttributeDouble(writer, "y", settings.y);
    WriteAttributeDouble(writer, "w", settings.width);
    WriteAttributeDouble(writer, "h", settings.height);
    WriteAttributeBool(writer, "kr", settings.keepProportions);
    WriteAttributeDouble(writer, "a", settings.angle);
    WriteAttributeBool(writer, "fh", settings.flipHorizontal);
    WriteAttributeBool(writer, "fv", settings.flipVertical);
    WriteAttributeBool(writer, "ufc", settings.useFillColor);
    writer << " fc=\"";
    writer.WriteColor(settings.fillColor);
    writer << "\" vn=\"";
    // The names are free text: unescaped, a quote or an angle bracket in one would end the
    // attribute early and break the XML.
    writer.WriteEscapedString(settings.variantName);
    writer << "\" sn=\"";
    writer.WriteEscapedString(settings.sizeName);
    writer << "\">\n<objects>";
    // The canvas is the only member of the list, which suits ReadPageCanvas, as it looks at the
    // first member alone.
    mesk.WriteObject(canvas, writer);
    writer << "</objects></canvas>";
}

namespace {

// Lays the attributes over the given settings and raises changeCount for changes. Kind, position
// and switches count only when the value differs, whereas a colour or a non-empty name counts
// whenever it is present.
void ReadCanvasSettings(CANVAS_SETTINGS& settings, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("st", value)) {
        const std::u16string word = value.text.ToWString();
        const std::int32_t kind = word == u"l"   ? CANVAS_KIND_LINE
                                  : word == u"f" ? CANVAS_KIND_FILL
                                                 : -1;
        // The -1 of an unknown word fails the first test, so the kind stays as it was.
        if (kind >= 0 && kind != settings.kind) {
            settings.kind = kind;
            ++settings.changeCount;
        }
    }
    const auto setDouble = [&settings](double& field, double read) {
        if (read != field) {
            field = read;
            ++settings.changeCount;
        }
    };
    if (element.GetAttribute("x", value)) setDouble(settings.x, value.GetDouble(settings.x));
    if (element.GetAttribute("y", value)) setDouble(settings.y, value.GetDouble(settings.y));
    // The sizes are applied one by one, neither following the other.
    settings.keepProportions = false;
    if (element.GetAttribute("w", value)) {
        const double width = value.GetDouble(0.0);
        // The fallback 0.0 lies below the 0.1 limit, so a width without a usable number is dropped
        // just like a too small one: 0.05 keeps the former width, 0.5 is applied. The height
        // follows the same rule.
        if (width >= 0.1) SetCanvasWidth(settings, width);
    }
    if (element.GetAttribute("h", value)) {
        const double height = value.GetDouble(0.0);
        if (height >= 0.1) SetCanvasHeight(settings, height);
    }
    const auto setBool = [&settings](bool& field, bool read) {
        if (read != field) {
            field = read;
            ++settings.changeCount;
        }
    };
    // Must follow the sizes, which need keepProportions off. It compares with the false set above,
    // so without this attribute the switch stays false whatever the defaults said.
    if (element.GetAttribute("kr", value)) setBool(settings.keepProportions, value.GetBool());
    if (element.GetAttribute("a", value)) SetCanvasAngle(settings, value.GetDouble(0.0));
    if (element.GetAttribute("fh", value)) setBool(settings.flipHorizontal, value.GetBool());
    if (element.GetAttribute("fv", value)) setBool(settings.flipVertical, value.GetBool());
    if (element.GetAttribute("ufc", value)) setBool(settings.useFillColor, value.GetBool());
    if (element.GetAttribute("fc", value)) {
        // Starts from RGB black, so black is stored should GetColor leave the colour untouched.
        CQZ_Color colour{};
        colour.model = COLOR_MODEL_RGB;
        colour.SetRgb(0.0, 0.0, 0.0);
        value.GetColor(colour);
        settings.fillColor = colour;
        ++settings.changeCount;
    }
    // An empty name does not erase the one already in the settings.
    if (element.GetAttribute("vn", value) && !value.text.IsEmpty()) {
        settings.variantName.AssignString(value.text);
        ++settings.changeCount;
    }
    if (element.GetAttribute("sn", value) && !value.text.IsEmpty()) {
        settings.sizeName.AssignString(value.text);
        ++settings.changeCount;
    }
}

}  // namespace

bool ReadPageCanvas(CQZ_MivoMesk& mesk, PAGE_DATA& page, const CQZ_XmlElement& element) {
    CANVAS_SETTINGS settings;
    InitCanvasSettings(settings);
    // Read into a local first, so a page whose element holds no usable canvas object stays
    // unchanged.
    ReadCanvasSettings(settings, element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"objects") return;
        // Temporary parent for the objects read; those still in it when the lambda ends go with
        // it.
        CQZ_MivoObjectGroup holder;
        mesk.ReadObjectList(&holder, child);
        // The empty test must come first, as front() on an empty list is undefined. Only the first
        // member counts: a canvas behind another object is not taken.
        if (holder.children.empty() || holder.children.front()->type != OBJECT_TYPE_CANVAS) return;
        auto* canvas = static_cast<CQZ_MivoObjectCanvas*>(holder.children.front());
        // Detaches the canvas without deleting it. This has to happen before the unique_ptr takes
        // it, or the holder and the pointer would both delete the same object.
        holder.RemoveChild(canvas, false, nullptr);
        std::unique_ptr<CQZ_MivoObjectCanvas> owned(canvas);
        owned->ApplyCanvasSettings(settings);
        page.SetCanvas(std::move(owned));
    });
    return true;
}
