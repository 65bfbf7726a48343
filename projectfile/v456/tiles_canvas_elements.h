#pragma once
// The page children that are no design objects: the "tiles" element
// (versions 4 to 6) and the page canvas "canvas" element (versions 5 and 6).
#include <vector>

#include "projectfile/v456/page_tiling.h"
#include "projectfile/v456/v456_elements.h"

// The page's tiling settings and tiles; nothing when no tiling service is
// installed or the page has no tiling data.
void WriteTiles(PAGE_DATA& page, CQZ_XmlWriter& writer);
// Settings that differ from the page's are taken (a type, count or size
// recomputes the grid), then the "tile" children replace every tile. True.
bool ReadTiles(PAGE_DATA& page, const CQZ_XmlElement& element);
// One "tile": left, top, right, bottom (0 when absent), active (true).
bool ReadTile(std::vector<MESK_TILE>& tiles, const CQZ_XmlElement& element);

// Nothing without a page canvas; else its settings and the canvas object as
// its "objects" list.
void WritePageCanvas(CQZ_MivoMesk& mesk, PAGE_DATA& page, CQZ_XmlWriter& writer);
// The settings from their defaults, and the first member of "objects" as
// the page canvas when it is a canvas object (others are deleted). True.
bool ReadPageCanvas(CQZ_MivoMesk& mesk, PAGE_DATA& page, const CQZ_XmlElement& element);
