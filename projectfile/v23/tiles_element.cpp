// The "tiles" element of a page: the tiling settings and the tile list,
// reached through the tiling service (projectfile/v456/page_tiling.h), and
// that service's installation.
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/page_tiling.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Shared by the writer and the reader below and held without ownership: this code neither creates
// nor deletes the service. While it is null, WriteTiles writes no element and ReadTiles skips the
// one it is given.
CQZ_MeskTilingService* g_tilingService = nullptr;

// These numbers and words must stay paired with those in ReadLayoutWord, or a page would come back
// with another layout: 1 is written as "fixed" and "fixed" is read as 1.
const char* LayoutWord(std::int32_t type) {
    switch (type) {
    case 0: return "even";
    case 1: return "fixed";
    case 2: return "custom";
    default: return "";
    }
}

// Exact words only: another letter case leaves the type.
void ReadLayoutWord(const CQZ_XmlElement& element, const char* name, std::int32_t& type) {
    CQZ_XmlElement value;
    // Without the attribute the caller's type stays as it was.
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

// Replaces the pointer and leaves the previous service undeleted, so its owner must keep it alive
// while it is installed.
void SetMeskTilingService(CQZ_MeskTilingService* service) {
    g_tilingService = service;
}

CQZ_MeskTilingService* GetMeskTilingService() {
    return g_tilingService;
}

void WriteTiles(PAGE_DATA& page, CQZ_XmlWriter& writer) {
    MESK_TILING tiling;
    // No element at all is written when the service reports no tiling for the page.
    if (g_tilingService == nullptr || !g_tilingService->GetTiling(page, tiling)) return;
    writer << "<tiles col_type=\"" << LayoutWord(tiling.columnType) << "\" row_type=\""
           << LayoutWord(tiling.rowType) << "\"";
    // Counts, sizes and overlaps are written whatever the layout words say, so the settings of a
    // layout not in use survive a save too.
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

// Appends one tile per call, even for an element without attributes; an edge or flag that is
// absent keeps the default of MESK_TILE.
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
    // Having no service counts as success: the element is passed over and the page keeps its
    // tiling.
    if (g_tilingService == nullptr) return true;
    MESK_TILING tiling;
    // The page's current tiling is the starting point, so settings the element does not mention go
    // back to the service unchanged.
    g_tilingService->GetTiling(page, tiling);
    ReadLayoutWord(element, "col_type", tiling.columnType);
    ReadLayoutWord(element, "row_type", tiling.rowType);
    CQZ_XmlElement value;
    if (element.GetAttribute("col_even", value)) tiling.columnCount = value.GetInt(0);
    if (element.GetAttribute("row_even", value)) tiling.rowCount = value.GetInt(0);
    if (element.GetAttribute("col_fixed", value)) tiling.columnWidth = value.GetDouble(0.0);
    if (element.GetAttribute("row_fixed", value)) tiling.rowHeight = value.GetDouble(0.0);
    if (element.GetAttribute("col_overlap", value)) tiling.columnOverlapOn = value.GetBool();
    if (element.GetAttribute("row_overlap", value)) tiling.rowOverlapOn = value.GetBool();
    if (element.GetAttribute("col_overlap_inch", value)) {
        tiling.columnOverlap = value.GetDouble(0.0);
    }
    if (element.GetAttribute("row_overlap_inch", value)) tiling.rowOverlap = value.GetDouble(0.0);
    // Unlike the settings, the tile list is replaced whole. Without this, a page holding 4 tiles
    // that reads 6 would end with 10.
    tiling.tiles.clear();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"tile") ReadTile(tiling.tiles, child);
    });
    // Handed over once, after the attributes and tiles are in, so the service gets no half-read
    // tiling.
    g_tilingService->SetTiling(page, tiling);
    return true;
}
